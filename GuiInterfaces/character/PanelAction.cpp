/*
 * Builds a scrolling grid of action slots from the data template and carries out the action behind
 * a slot. OnLayoutLoaded binds the layout's controls first, because the later steps measure them:
 * BuildSlots takes look and columns from the template slots, PlaceTitles sets the headings over
 * the finished sections, and SetScrollRange measures the last emotion slot. A right-click is
 * resolved to its slot, then to the record in the slot's object, and UseAction branches on the
 * record's kind to a request, an error message or another dialog.
 */
#include "GuiInterfaces/character/PanelAction.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/combat/DlgFastRide.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/slots/ActionSlotDrag.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/SharedRequests.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScrollBar.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

PanelAction* g_pPanelAction = nullptr;

namespace {

constexpr const char* kPanelActionSourceFile = "GuiInterfaces/PanelAction";
constexpr std::uint32_t kSelectableMask = 16;

constexpr std::int32_t kErrorNothingClose = 15213;
constexpr std::int32_t kErrorNoTarget = 16501;
constexpr std::int32_t kErrorTargetIsSelf = 16502;
constexpr std::int32_t kErrorNotPlayer = 16504;
constexpr std::int32_t kErrorUnknownTarget = 16505;

// The first three kinds also index sections_ as kind - 1; kNoble has no section.
enum Kind : std::int32_t { kBase = 1, kInvitation = 2, kEmotion = 3, kNoble = 4 };

// Society request kinds of the invitations.
constexpr std::int32_t kSocietyTeamInvite = 1;
constexpr std::int32_t kSocietyFriendInvite = 257;
constexpr std::int32_t kSocietyClanInvite = 770;

// The type id has to match exactly, so a window that reports another id gives null even if the
// cast would succeed.
HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

// The target frame's target (0 = none, also without the frame).
std::uint64_t TargetId() {
    return g_pDlgTarget ? g_pDlgTarget->GetTargetId() : 0;
}

std::string TargetName() {
    return g_pDlgTarget ? g_pDlgTarget->GetTargetName() : std::string();
}

// Null stands alike for no object manager, no target (id 0) and an id without a record; callers
// choose the error text themselves.
const PlayerRecord* TargetRecord(std::uint64_t id) {
    return g_pServerObjectMgr && id ? g_pServerObjectMgr->GetUnitRecord(id) : nullptr;
}

// Writes 97 bits in a fixed order: 64 for the target, 32 for the type, 1 for the flag. The
// receiver has to read the same widths in the same order. A target of 0 is sent as it is, which is
// how an emotion goes out when nothing is targeted.
void SendEmotion(std::uint64_t target, std::int32_t type, std::uint32_t flag) {
    MessageWriterHolder message = NewGameMessage(kToServer, PanelAction::kMsgEmotion);
    if (!message) return;
    message->PutBits64(target, 64);
    message->PutBits(static_cast<std::uint32_t>(type), 32);
    message->PutBits(flag, 1);
    SendToServer(message, 1);
}

void ShowError(std::int32_t id) {
    PromptService_Instance().ShowErrorMessage(id);
}

// Selects a world object of type bit 16 as a click on it would.
void SelectObject(engine::HOBJECT object) {
    // Either rule alone stops the selection, and no error is raised here.
    if (IsActionBlocked(111, true) || IsActionBlocked(112, true)) return;
    SendTargetRequest(object, 2);
}

} // namespace

PanelAction::PanelAction(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelAction = this;
    DataLayer_Instance().Subscribe(kMsgLogout, NewDataLayerMessageHandler(this, &PanelAction::OnMessage));
}

PanelAction::~PanelAction() {
    DataLayer_Instance().Unsubscribe(kMsgLogout, this);
    // A newer panel may already have replaced the pointer; its registration must survive this
    // destructor.
    if (g_pPanelAction == this) g_pPanelAction = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Loading

bool PanelAction::OnLayoutLoaded() {
    for (int i = 0; i < kTemplateSlots; ++i) {
        const std::string name = "DlgAction_Pnl_Slot" + std::to_string(i);
        const std::string member = "m_pSlotArray[" + std::to_string(i) + "]";
        m_ui.m_pSlotArray[i] = BindPanelControl<HUDSlot>(this, name.c_str(), member.c_str(), kPanelActionSourceFile, __LINE__);
        if (!m_ui.m_pSlotArray[i]) return false;
    }
    // Slot 0 is the measure for the whole grid: its size sets the row pitch, and its x is where
    // the titles are lined up.
    slotSize_ = m_ui.m_pSlotArray[0]->GetSize();
    slotOrigin_ = m_ui.m_pSlotArray[0]->GetPos();

    // The bar is a child of the panel's parent, so its position below is worked out from the
    // panel's own place, and shifting the panel's client offset does not carry it along.
    m_ui.m_pScrollBar = new CHUDScrollBar(GetParent(), -1, HUD_RECT(0, 0, 16, 32), true);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pLblBase, "DlgAction_Pnl_LblBase", kPanelActionSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pLblInvite, "DlgAction_Pnl_LblInvite", kPanelActionSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pLblFace, "DlgAction_Pnl_LblFace", kPanelActionSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pFrmTitleBG_0, "DlgAction_Pnl_FrmTitleBG_0", kPanelActionSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pFrmTitleBG_1, "DlgAction_Pnl_FrmTitleBG_1", kPanelActionSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pFrmTitleBG_2, "DlgAction_Pnl_FrmTitleBG_2", kPanelActionSourceFile);
    // The first base row lies at y = slot height + 2 * kSpacing, so this is the distance from a
    // title up to its section's first row as laid out. With slots 32 high and a title at y 10 it
    // is 32 + 8 - 10 = 30, and PlaceTitles puts the title back at 40 - 30 = 10.
    labelOffset_ = slotSize_.height + 2 * kSpacing - m_ui.m_pLblBase->GetPos().y;
    frameOffset_ = slotSize_.height + 2 * kSpacing - m_ui.m_pFrmTitleBG_0->GetPos().y;

    CHUDScrollBar* bar = m_ui.m_pScrollBar;
    bar->BindNativeEvent(this, HUDEvent::DragCursor, &PanelAction::OnScroll);
    const HUD_POSITION pos = GetPos();
    const HUD_SIZE size = GetSize();
    bar->SetPos(HUD_POSITION(pos.x + size.width - bar->GetSize().width - 1, pos.y + 1));
    bar->SetSize(HUD_SIZE(size.width - 2, size.height - 2));
    bar->Show(1);
    bar->SetPos(0);
    SetClientOffset(HUD_POSITION(0, 0));

    BuildSlots();
    SetScrollRange();
    return true;
}

// Lays the records out seven to a row and leaves one empty row above each section for its title.
// Ten base actions fill rows 1 and 2 and set rowBase to 3; invitations then start in row 4, and if
// they fit one row, rowInvite is 5 and emotions start in row 6. These starts come from the records
// read so far, so the list has to deliver base actions first, then invitations, then emotions.
void PanelAction::BuildSlots() {
    for (std::vector<HUDSlot*>& section : sections_) section.clear();
    if (!g_pDataTemplate) return;
    int rowBase = 0, rowInvite = 0;
    for (const ActionSlotRecord& record : g_pDataTemplate->GetNobleSlotList()) {
        // Keeps the index kind - 1 within the three sections; noble records get no slot.
        if (record.kind < kBase || record.kind > kEmotion) continue;
        std::vector<HUDSlot*>& section = sections_[record.kind - 1];
        const int k = static_cast<int>(section.size());
        int row = 0;
        switch (record.kind) {
        case kBase:
            row = k / kColumns + 1;
            rowBase = k / kColumns + 2;
            break;
        case kInvitation:
            row = k / kColumns + rowBase + 1;
            rowInvite = row + 1;
            break;
        default:
            row = k / kColumns + rowInvite + 1;
            break;
        }
        const int y = kSpacing + row * (slotSize_.height + kSpacing);
        // Columns follow the template slots' own x positions, so uneven gaps in the layout are
        // kept, while rows are spaced evenly by slot height + kSpacing.
        const int x = m_ui.m_pSlotArray[k % kColumns]->GetPos().x;
        auto* slot = new HUDSlot(this, -1, HUD_RECT(x, y, slotSize_.width, slotSize_.height));
        slot->SetBGStyle(m_ui.m_pSlotArray[0]->GetBGStyle());
        slot->slotTag = kSlotContainer;
        // The action id, not a running number: FindSlotObject and FindRideSlot search by it.
        slot->slotIndex = record.id;
        slot->ShowSprite(0);
        SlotObject* object = MakeActionSlotObject(&record);
        slot->SetObject(object);
        section.push_back(slot);
        slot->Show(1);
        slot->BindNativeEvent(this, HUDEvent::DragOver, &PanelAction::OnSlotDragOver);
        slot->BindNativeEvent(this, HUDEvent::Drop, &PanelAction::OnSlotDrop);
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelAction::OnSlotRightClick);
    }
    PlaceTitles();
}

void PanelAction::PlaceTitles() {
    // The titles keep their layout places unless every section has a slot.
    for (const std::vector<HUDSlot*>& section : sections_)
        if (section.empty()) return;
    CHUDWindow* labels[3] = {m_ui.m_pLblBase, m_ui.m_pLblInvite, m_ui.m_pLblFace};
    CHUDWindow* frames[3] = {m_ui.m_pFrmTitleBG_0, m_ui.m_pFrmTitleBG_1, m_ui.m_pFrmTitleBG_2};
    for (int i = 0; i < 3; ++i) {
        // The front slot is in the section's top row, as slots are appended row by row; the check
        // above ensures that there is one.
        const int top = sections_[i].front()->GetPos().y;
        labels[i]->SetPos(HUD_POSITION(slotOrigin_.x, top - labelOffset_));
        frames[i]->SetPos(HUD_POSITION(slotOrigin_.x, top - frameOffset_));
    }
}

// Content that fits leaves the maximum at height + 1 and hides the bar. A panel 300 high with
// slots ending at 400 gets a maximum of 404, a page of 300 and a step of one row. It must run
// after BuildSlots, since the last emotion slot marks the bottom.
void PanelAction::SetScrollRange() {
    const std::vector<HUDSlot*>& emotions = sections_[kEmotion - 1];
    contentBottom_ = emotions.empty() ? 0 : emotions.back()->GetPos().y + slotSize_.height;
    const int height = GetSize().height;
    int maximum = height + 1;
    if (contentBottom_ > height + 1)
        maximum = contentBottom_ + 4;
    else
        m_ui.m_pScrollBar->Show(0);
    m_ui.m_pScrollBar->SetRange(0, maximum, height, slotSize_.height + 4);
}

// ---------------------------------------------------------------------------------------------------
// Slot events

void PanelAction::OnScroll(CHUDValueEventArgs* args) {
    if (!args) return;
    // The offset is the negated bar value, so scrolling down moves the content up; x is left
    // alone.
    SetClientOffset(HUD_POSITION(GetClientOffset().x, -args->value));
}

void PanelAction::OnSlotDragOver(CHUDDragArgs* args) {
    ActionSlotDragOver(args);
}

void PanelAction::OnSlotDrop(CHUDDragArgs* args) {
    ActionSlotDrop(args);
}

void PanelAction::OnSlotRightClick(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    // The sender is looked up again by its id among the panel's children, so only a slot of this
    // panel can go on to perform an action.
    HUDSlot* slot = AsSlot(FindChildByID(args->sender->GetID()));
    if (!slot || bagitems::IsPlayerDead(true)) return;
    SlotObject* object = slot->GetObject();
    // The kind check is what makes the static_cast below valid; an empty slot or an object of
    // another kind does nothing.
    if (object && object->GetKind() == SlotObject::kReward)
        UseAction(static_cast<RewardSlotObject*>(object)->GetAction());
}

// ---------------------------------------------------------------------------------------------------
// Actions

SlotObject* PanelAction::FindSlotObject(std::int32_t actionId) const {
    // A matching slot without an object is passed over and the search goes on, so a later slot
    // with the same id can still answer.
    for (const std::vector<HUDSlot*>& section : sections_)
        for (HUDSlot* slot : section)
            if (slot->slotIndex == actionId && slot->GetObject()) return slot->GetObject();
    return nullptr;
}

HUDSlot* PanelAction::FindRideSlot() const {
    for (HUDSlot* slot : sections_[kBase - 1])
        if (slot->slotIndex == kRideAction) return slot;
    return nullptr;
}

// Noble records never come from this panel's slots, yet they are handled here for callers that
// hold such a record. Emotions need no target: TargetId() gives 0 then, and the request is sent
// all the same.
void PanelAction::UseAction(const ActionSlotRecord* action) {
    if (!action) return;
    switch (action->kind) {
    case kBase:
        UseBaseAction(*action);
        break;
    case kInvitation:
        UseInvitation(*action);
        break;
    case kEmotion:
        SendEmotion(TargetId(), action->privilegeType, 0);
        break;
    case kNoble:
        UseNoblePrivilege(action->privilegeType);
        break;
    default:
        break;
    }
}

void PanelAction::UseBaseAction(const ActionSlotRecord& action) {
    // Base actions are told apart by record id, not by privilegeType.
    switch (action.id) {
    case 1: {
        engine::LTVector position;
        PlayerMgr_Instance().GetPosition(position);
        // Without a world object manager the result is the null object, which ends in the same
        // error as finding nothing within kSelectRange.
        const engine::HOBJECT nearest =
            g_pWorldObjectMgr ? g_pWorldObjectMgr->FindNearest(position, kSelectableMask, kSelectRange)
                              : engine::kNullObject;
        if (nearest == engine::kNullObject)
            ShowError(kErrorNothingClose);
        else
            SelectObject(nearest);
        break;
    }
    case 3:
        if (g_pDlgStallHost) g_pDlgStallHost->RequestStall();
        break;
    case 4: {
        const std::uint64_t target = TargetId();
        if (!target) {
            ShowError(kErrorNoTarget);
            break;
        }
        // Observing asks for the player by name, so the target needs a record; following, in case
        // 5, needs just the id.
        const PlayerRecord* record = TargetRecord(target);
        if (!record)
            ShowError(kErrorUnknownTarget);
        else
            DlgPlayerView::RequestObserve(record->name);
        break;
    }
    case 5: {
        const std::uint64_t target = TargetId();
        if (!target)
            ShowError(kErrorNoTarget);
        else
            PlayerMgr_Instance().StartFollow(target);
        break;
    }
    case 6:
        if (g_pGangSpec) g_pGangSpec->GetGangMemberCount(0);
        // Unlike the emotions in UseAction, this one ignores the current target and sets the flag
        // bit.
        SendEmotion(0, action.privilegeType, 1);
        break;
    case kRideAction:
        if (g_pDlgFastRide) g_pDlgFastRide->Ride();
        break;
    default: // 2 and any other id: nothing
        break;
    }
}

// The checks run in order: a target, not oneself, a known record. The first that fails shows its
// error and ends the call, so the switch below can rely on all three.
void PanelAction::UseInvitation(const ActionSlotRecord& action) {
    const std::uint64_t target = TargetId();
    if (!target) {
        ShowError(kErrorNoTarget);
        return;
    }
    const std::uint32_t localId = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    // A local id of 0 means that it is not known, and the comparison with oneself is then skipped.
    // The 32-bit id is widened to match the 64-bit target.
    if (localId && target == static_cast<std::uint64_t>(localId)) {
        ShowError(kErrorTargetIsSelf);
        return;
    }
    // The record is fetched merely to prove that it exists; the requests use the target frame's
    // name or the id.
    const PlayerRecord* record = TargetRecord(target);
    if (!record) {
        ShowError(kErrorNotPlayer);
        return;
    }
    const std::string name = TargetName();
    switch (action.privilegeType) {
    case 2:
        RequestSocietyAction(kSocietyTeamInvite, name, 0, std::string());
        break;
    case 3:
        RequestTradeWith(target);
        break;
    case 4:
        RequestSocietyAction(kSocietyFriendInvite, name, 0, std::string());
        break;
    case 5:
        // Sent only while the society dialog exists, unlike the team and friend invitations.
        if (g_pDlgSociality) RequestSocietyAction(kSocietyClanInvite, name, 0, std::string());
        break;
    default:
        break;
    }
}

int PanelAction::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgLogout) return 0;
    // At logout the ride slot goes back to the icon of its own record, whatever icon it was
    // showing. Without a ride slot, or with no record behind it, nothing changes, but the message
    // still counts as handled.
    if (HUDSlot* ride = FindRideSlot()) {
        SlotObject* object = ride->GetObject();
        if (object && object->GetKind() == SlotObject::kReward)
            if (const ActionSlotRecord* record = static_cast<RewardSlotObject*>(object)->GetAction())
                object->SetIcon(record->iconStyle);
    }
    return 1;
}
