/*
 * Shows the partner of one character, the local player or another, and sends the player's requests
 * about it to the server. viewed_ selects the character, ViewedRecord finds its record, and
 * Refresh clears the page, fills it from that record and asks for the model, which arrives later
 * as a message. Messages subscribed in the constructor come in through OnMessage and redraw the
 * page when they concern what is viewed. The button handlers send requests instead of changing the
 * partner record here, so the page follows what the server sends back.
 */
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/partner/DlgFellowFriends.h"
#include "GuiInterfaces/partner/DlgFellowLog.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/hints/FellowHint.h"
#include "game/hints/HintText.h"
#include "game/items/HeldItem.h"
#include "game/items/ItemLocations.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/partner/PartnerExpBar.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/CHUDModelPicture.h"
#include "game/screens/TrumpExpHelpers.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

// Set by the constructor and cleared by the destructor, so other code has to test it for null
// before use.
PnlFellowRefiningPet* g_pPnlFellowRefiningPet = nullptr;

namespace {

constexpr const char* kPnlFellowRefiningPetFile = "GuiInterfaces\\PnlFellowRefiningPet";
constexpr std::uint32_t kMsgPartnerItem = 254;
constexpr std::uint32_t kMsgItemUpdate = 258;
constexpr std::uint32_t kMsgPartnerUpdate = 645;
constexpr std::uint32_t kMsgPartnerExp = 651;
// The constructor subscribes to this list and the destructor unsubscribes from it. An id added
// here also needs a case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kPnlFellowRefiningPetMessages[] = {kMsgLogout,
                                       kMsgPartnerUpdate,
                                       kMsgItemUpdate,
                                       PnlFellowRefiningPet::kMsgModelCreated,
                                       kMsgPartnerItem,
                                       kMsgBrief,
                                       kMsgPartnerExp};
// Container 1, slot 14 is where the local player wears the partner item. The pair is used to draw
// the slot, to find the item and to recognise its updates.
constexpr std::int32_t kEquipContainer = 1;
constexpr std::int32_t kPartnerSlot = 14;
constexpr std::int32_t kLevelTable = 9;
// Star value needed for one whole star; Fill drops the remainder.
constexpr int kStarValue = 30;
constexpr int kActionStyleBase = 2239;
constexpr int kErrorNoName = 17315;
constexpr int kErrorNoPartner = 17316;
constexpr int kErrorBagFull = 3941;
constexpr int kInputFlags = 25;
constexpr int kOkCancel = 9;

// Gives 0 while there is no object manager, so callers get an id in any case.
std::uint32_t LocalId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

std::wstring Fmt(const char* key, const std::wstring& value) {
    return platform::FormatWide(GetHUDString(key), value);
}

// Looks at the local player's equipment whatever character is being viewed. The record belongs to
// the item data layer, so handlers that open a box keep a HeldItem instead of this pointer.
const ItemInstanceRecord* WornPartnerItem() {
    return g_pItemDAO ? g_pItemDAO->GetItem(kEquipContainer, kPartnerSlot) : nullptr;
}

} // namespace

// Messages can arrive from here on, before OnLayoutLoaded has bound the controls. Clear and Fill
// therefore test m_pBtnAction before they touch the page.
PnlFellowRefiningPet::PnlFellowRefiningPet(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPnlFellowRefiningPet = this;
    for (std::uint32_t id : kPnlFellowRefiningPetMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlFellowRefiningPet::OnMessage));
}

// The handlers hold a pointer to this page, so they have to be gone before it is. The global is
// reset only when it still points here, which leaves a page created later in place.
PnlFellowRefiningPet::~PnlFellowRefiningPet() {
    for (std::uint32_t id : kPnlFellowRefiningPetMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pPnlFellowRefiningPet == this) g_pPnlFellowRefiningPet = nullptr;
}

// Binds the controls by their layout names, then connects the events, and ends with an empty page.
// The events can be connected without null checks only because a control that is missing ends the
// loading first.
bool PnlFellowRefiningPet::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgFellow_Property_State_Frm", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotFellow, "DlgFellow_Property_State_SlotFellow", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrmLblLevelBG, "DlgFellow_Property_State_FrmLblLevelBG", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_ui.m_pPicEXPCutwork, "DlgFellow_Property_State_PicEXPCutwork", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_ui.m_pPbrFellowEXP, "DlgFellow_Property_State_PbrFellowEXP", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblLevel, "DlgFellow_Property_State_LblLevel", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnRename, "DlgFellow_Property_State_BtnRename", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnFree, "DlgFellow_Property_State_BtnFree", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblFellowName, "DlgFellow_Property_State_LblFellowName", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDModelPicture, m_ui.m_pMpic, "DlgFellow_Property_State_Mpic", kPnlFellowRefiningPetFile);
    for (int i = 0; i < 4; ++i) {
        // The layout numbers these slots from 0, so i = 2 binds
        // "DlgFellow_Property_State_SlotEquip_2".
        const std::string name = "DlgFellow_Property_State_SlotEquip_" + std::to_string(i);
        if (!(m_ui.m_pSlotEquips[i] = BindPanelControl<HUDSlot>(this, name.c_str(), "m_ui.m_pSlotEquips", kPnlFellowRefiningPetFile, __LINE__)))
            return false;
    }
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblMood, "DlgFellow_Property_State_LblMood", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblState, "DlgFellow_Property_State_LblState", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblStar, "DlgFellow_Property_State_LblStar", kPnlFellowRefiningPetFile);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "DlgFellow_Property_State_PicStar_" + std::to_string(i);
        if (!(m_ui.m_pPicStars[i] = BindPanelControl<CHUDPicture>(this, name.c_str(), "m_ui.m_pPicStars", kPnlFellowRefiningPetFile, __LINE__)))
            return false;
    }
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnAction, "DlgFellow_Property_State_BtnAction", kPnlFellowRefiningPetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOperateLog, "DlgFellow_Property_State_BtnNote", kPnlFellowRefiningPetFile);
    m_ui.m_pBtnRename->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefiningPet::OnRename);
    m_ui.m_pBtnFree->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefiningPet::OnFree);
    m_ui.m_pBtnAction->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefiningPet::OnAction);
    m_ui.m_pBtnOperateLog->BindNativeEvent(this, HUDEvent::Click, &PnlFellowRefiningPet::OnLog);
    m_ui.m_pSlotFellow->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlFellowRefiningPet::OnSlotRightClick);
    // Gives the slot the container and index of the worn partner item, the same pair that Fill
    // passes to UpdateItemSlot.
    m_ui.m_pSlotFellow->slotTag = kEquipContainer;
    m_ui.m_pSlotFellow->slotIndex = kPartnerSlot;
    m_ui.m_pSlotFellow->BindNativeEvent(this, HUDEvent::DragOver, &PnlFellowRefiningPet::OnSlotDragOver);
    m_ui.m_pSlotFellow->BindNativeEvent(this, HUDEvent::Drop, &PnlFellowRefiningPet::OnSlotDrop);
    m_ui.m_pPbrFellowEXP->ShowCaption(1);
    // Has to follow the bindings, since Clear returns at once while m_pBtnAction is null.
    Clear();
    return true;
}

// A negative viewed_ stands for the local player. The field is 64 bits wide so that -1 stays apart
// from every 32-bit character id.
std::uint32_t PnlFellowRefiningPet::ViewedId() const {
    return viewed_ < 0 ? LocalId() : static_cast<std::uint32_t>(viewed_);
}

// The own partner is viewed in two forms: -1 before the first view and after logout, and the local
// player's id once ViewOwn has run. Both have to count as own.
bool PnlFellowRefiningPet::ViewingOwn() const {
    return viewed_ < 0 || static_cast<std::uint32_t>(viewed_) == LocalId();
}

// Null when the partner data has no record for the viewed character. The record is looked up on
// each call and not kept, so a refresh reads the current one.
const PartnerRecord* PnlFellowRefiningPet::ViewedRecord() const {
    return g_pDaoFellow ? g_pDaoFellow->GetFellow(ViewedId()) : nullptr;
}

// Empties the page without touching viewed_. Fill relies on this to hide the action button and the
// free button and to remove what the last partner left behind.
void PnlFellowRefiningPet::Clear() {
    // m_pBtnAction is bound after the other controls used here, so when it is set they are set
    // too.
    if (!m_ui.m_pBtnAction) return;
    m_ui.m_pLblFellowName->SetCaption(L"");
    m_ui.m_pLblLevel->SetCaption(L"");
    m_ui.m_pSlotFellow->SetObject(nullptr);
    // The mood and status labels keep their fixed wording and get a blank in place of the value.
    m_ui.m_pLblMood->SetCaption(Fmt("IDS_DLG_FELLOW_PROPERTY_LBLMOOD", L" "));
    m_ui.m_pLblMood->SetTipsText(nullptr, 1);
    m_ui.m_pLblState->SetCaption(Fmt("IDS_DLG_FELLOW_PROPERTY_LBLSTATE", L" "));
    m_ui.m_pLblState->SetTipsText(nullptr, 1);
    m_ui.m_pPbrFellowEXP->SetCaption(L"");
    m_ui.m_pPbrFellowEXP->SetProgressRange(0, 100);
    m_ui.m_pPbrFellowEXP->SetProgress(0);
    m_ui.m_pPbrFellowEXP->SetTipsText(nullptr, 1);
    for (HUDSlot* slot : m_ui.m_pSlotEquips) slot->SetObject(nullptr);
    for (CHUDPicture* star : m_ui.m_pPicStars) star->Show(0);
    m_ui.m_pLblStar->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_PROPERTY_LBLSTAR"), 0));
    m_ui.m_pBtnAction->SetBGStyle(nullptr);
    m_ui.m_pBtnAction->SetTipsText(nullptr, 1);
    m_ui.m_pBtnAction->Show(0);
    m_ui.m_pBtnFree->Show(0);
    // Drops the old model now; the new one comes only with the answer to RequestModel, and until
    // then the picture stays empty.
    if (m_ui.m_pMpic) m_ui.m_pMpic->SetModel(0, true);
}

// Shared by Fill and the brief message, which renews just these two values. A status without a
// template gives an empty name and removes the hint.
void PnlFellowRefiningPet::ShowLevelAndStatus(const PartnerRecord& record) {
    m_ui.m_pLblLevel->SetCaption(platform::FormatWide(L"%d", record.level));
    const NameDescRecord* status = g_pDataTemplate ? g_pDataTemplate->GetFellowStatusName(record.status) : nullptr;
    m_ui.m_pLblState->SetCaption(Fmt("IDS_DLG_FELLOW_PROPERTY_LBLSTATE", status ? hints::Wide(status->name) : L""));
    m_ui.m_pLblState->SetTipsText(status ? ShowFellowStatusHint(status) : nullptr, 1);
}

// Draws the viewed record on a page that Clear has just emptied. Without a record it returns and
// the page stays empty.
void PnlFellowRefiningPet::Fill() {
    const PartnerRecord* record = ViewedRecord();
    if (!record || !m_ui.m_pBtnAction) return;
    const bool own = ViewingOwn();
    // The own partner's slot shows the real item from the equipment container. Another character's
    // equipment is not in that container, so its slot object is made from the partner record.
    if (own)
        UpdateItemSlot(m_ui.m_pSlotFellow, kEquipContainer, kPartnerSlot);
    else
        m_ui.m_pSlotFellow->SetObject(MakeItemEntrySlotObject(record, nullptr));
    m_ui.m_pLblFellowName->SetCaption(hints::Wide(record->name));
    ShowLevelAndStatus(*record);
    // Freeing is offered only to the owner and from level 30 on: level 29 hides the button, level
    // 30 shows it.
    m_ui.m_pBtnFree->Show(static_cast<std::uint32_t>(record->ownerId) == LocalId() && record->level >= kFreeLevel ? 1 : 0);
    const NameDescRecord* mood = g_pDataTemplate ? g_pDataTemplate->GetFellowMoodName(record->mood) : nullptr;
    m_ui.m_pLblMood->SetCaption(Fmt("IDS_DLG_FELLOW_PROPERTY_LBLMOOD", mood ? hints::Wide(mood->name) : L""));
    m_ui.m_pLblMood->SetTipsText(mood ? ShowFellowMoodHint(mood) : nullptr, 1);

    // Experience within the level; a level table that does not rise gives an empty bar.
    const LevelRow* curRow = g_pDataTemplate ? g_pDataTemplate->GetLevelAttributeRow(kLevelTable, record->level) : nullptr;
    // The bar lies between the rows of two levels: at level 12 rows 12 and 11 are read. Level 0
    // has no row below it, so prev stays 0.
    const LevelRow* prevRow = record->level > 0 && g_pDataTemplate
                                  ? g_pDataTemplate->GetLevelAttributeRow(kLevelTable, record->level - 1)
                                  : nullptr;
    const std::int64_t cur = curRow ? GetLevelRowExp(curRow) : 0;
    const std::int64_t prev = prevRow ? GetLevelRowExp(prevRow) : 0;
    const PartnerExpBar bar = PartnerExpBar::Make(record->experience, cur, prev);
    m_ui.m_pPbrFellowEXP->SetCaption(
        platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_PROPERTY_EXPPROGRESS"), bar.percent));
    // Experience is 64-bit but the bar is given an int, so the values are limited to
    // 0..2147483647: 3000000000 becomes 2147483647 and -5 becomes 0. The tip below still shows the
    // full numbers.
    const auto clamp = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(v, 0), 0x7fffffff)); };
    m_ui.m_pPbrFellowEXP->SetProgressRange(0, clamp(bar.range));
    m_ui.m_pPbrFellowEXP->SetProgress(clamp(bar.position));
    m_ui.m_pPbrFellowEXP->SetTips(
        platform::FormatWide(GetHUDString("IDS_NUM_DIV_NUM_INT64"), bar.position, bar.range), 1);

    for (int i = 0; i < 4; ++i) {
        // An id of 0 means nothing is worn there; an id without a template leaves the slot empty
        // as well.
        const std::int32_t id = record->equipment[i];
        const ItemTemplate* item = id != 0 && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
        m_ui.m_pSlotEquips[i]->SetObject(item ? MakeItemTemplateSlotObject(item) : nullptr);
    }
    // Whole stars only: a star value of 95 gives 95 / 30 = 3, so pictures 0 to 2 are shown and the
    // label says 3.
    const int stars = record->starValue / kStarValue;
    for (int i = 0; i < 5; ++i) m_ui.m_pPicStars[i]->Show(i < stars ? 1 : 0);
    m_ui.m_pLblStar->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_PROPERTY_LBLSTAR"), stars));
    // Status 0 needs no clearing, and the button stays hidden as Clear left it. Other statuses
    // choose both style and text: status 2 takes style 2241 and "IDS_DLG_FELLOW_CLEAR_STATUS2".
    if (record->status != 0) {
        m_ui.m_pBtnAction->SetBGStyle(CHUDRes_Instance().GetBGStyle(kActionStyleBase + record->status));
        const std::string key = "IDS_DLG_FELLOW_CLEAR_STATUS" + std::to_string(record->status);
        m_ui.m_pBtnAction->SetTips(platform::FormatWide(GetHUDStringA(key), record->status), 1);
        m_ui.m_pBtnAction->Show(1);
    }
    m_ui.m_pBtnRename->Show(own ? 1 : 0);
}

// Asks the server for the model of the viewed partner. The answer is kMsgModelCreated, whose
// object OnMessage puts into the picture.
void PnlFellowRefiningPet::RequestModel() {
    MessageWriterHolder message = NewGameMessage(6, kMsgCreateModel);
    if (!message) return;
    message->PutBits(ViewedId(), 32);
    SendToServer(message, 0);
}

// Clear has to come first because Fill sets some controls only under a condition. The model is
// asked for even when no record was found.
void PnlFellowRefiningPet::Refresh() {
    Clear();
    Fill();
    RequestModel();
}

void PnlFellowRefiningPet::ViewCharacter(std::int64_t characterId) {
    // Saves a redraw and a model request when the same character is chosen again. A caller that
    // needs new data for the same character has to use Refresh.
    if (characterId == viewed_) return;
    viewed_ = characterId;
    Refresh();
}

// Stores the local player's id and not -1, so the first call after construction or logout always
// differs from viewed_ and fills the page.
void PnlFellowRefiningPet::ViewOwn() {
    ViewCharacter(LocalId());
    if (g_pDlgFellowFriends) g_pDlgFellowFriends->SelectCharacter(LocalId());
}

void PnlFellowRefiningPet::OnShow() {
    CHUDPanel::OnShow();
    // Before the local player's record exists there is no id worth viewing. Otherwise each show
    // returns to the own partner, even if a friend's was viewed last.
    if (g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord()) ViewOwn();
}

// Returns 1 for the ids handled here, also when the message is cut short or concerns another
// character, and 0 for other ids. Fields are read in the order sent, and the overrun test comes
// before their values are used.
int PnlFellowRefiningPet::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgLogout:
        Clear();
        // Without this reset, logging in again with the same character would make ViewCharacter
        // see an unchanged id and leave the cleared page empty.
        viewed_ = -1;
        return 1;
    case kMsgModelCreated: {
        if (!reader) return 1;
        const engine::HOBJECT model = reader->TakeObject();
        if (!reader->Overrun() && m_ui.m_pMpic) m_ui.m_pMpic->SetModel(model, true);
        return 1;
    }
    case kMsgItemUpdate: {
        if (!reader) return 1;
        const std::uint32_t container = reader->TakeBits(32);
        const std::uint32_t slot = reader->TakeBits(32);
        // Only a change of the worn partner item matters, container 1 and slot 14, and only while
        // the own partner is viewed; a friend's page does not show that slot.
        if (!reader->Overrun() && container == kEquipContainer && slot == kPartnerSlot && ViewingOwn()) Refresh();
        return 1;
    }
    case kMsgPartnerItem: {
        if (!reader) return 1;
        const std::uint32_t id = reader->TakeBits(32);
        if (reader->Overrun() || id != ViewedId()) return 1;
        if (g_pItemDAO) g_pItemDAO->UseItemForFellow(id);
        return 1;
    }
    // Carries a 64-bit experience value followed by a 32-bit naza value, both shown as floating
    // texts at the action button. The bar itself is redrawn by the partner update, not here.
    case kMsgPartnerExp: {
        if (!reader) return 1;
        const std::int64_t experience = static_cast<std::int64_t>(reader->TakeBits64(64));
        const std::int32_t naza = static_cast<std::int32_t>(reader->TakeBits(32));
        if (!reader->Overrun() && m_ui.m_pBtnAction) growth_.Show(this, m_ui.m_pBtnAction->GetPos(), experience, naza);
        return 1;
    }
    // Reads just the character id from the message and redraws from the record the data layer
    // holds.
    case kMsgPartnerUpdate: {
        if (!reader) return 1;
        const std::uint32_t id = reader->TakeBits(32);
        // The partner record after the id is the data layer's; a record it did not take refreshes nothing.
        if (RefuseCutMessage(*reader, messageId, "PnlFellowRefiningPet") ||
            RefuseCutIntake(messageId, "PnlFellowRefiningPet"))
            return 1;
        if (id == ViewedId()) Refresh();
        return 1;
    }
    // Renews level and status without a full Refresh, so the model is kept, then sends the visit
    // message for the same character. Messages about a character no longer viewed are dropped.
    case kMsgBrief: {
        if (!reader) return 1;
        const std::uint32_t id = reader->TakeBits(32);
        if (reader->Overrun() || id != ViewedId()) return 1;
        const PartnerRecord* record = ViewedRecord();
        if (!record) return 1;
        ShowLevelAndStatus(*record);
        if (id != LocalId()) m_ui.m_pBtnFree->Show(0);
        MessageWriterHolder message = NewGameMessage(6, DlgFellowFriends::kMsgVisit);
        if (!message) return 1;
        message->PutBits(id, 32);
        SendToServer(message, 0);
        return 1;
    }
    default:
        return 0;
    }
}

// The box fills text and returns its answer, and Rename does the checking. The length passed is
// kNameLength, 12.
void PnlFellowRefiningPet::OnRename(CHUDEventArgs*) {
    CHUDString text;
    const int answer = HUDInputBox(text, GetHUDString("IDS_DLG_STALLHOST_LBLEDIT_FELLOWNAME"), CHUDString(),
                                   kInputFlags, CHUDString(), kNameLength);
    Rename(answer, text);
}

void PnlFellowRefiningPet::Rename(int answer, const std::wstring& text) {
    // Only OK renames; a box closed any other way leaves the name alone.
    if (answer != 1) return;
    if (text.empty()) {
        PromptService_Instance().ShowErrorMessage(kErrorNoName);
        return;
    }
    // The name belongs to the worn partner, so without an item in slot 14 the player gets an error
    // and nothing is sent.
    if (!GetEquippedItem(kPartnerSlot, 0)) {
        PromptService_Instance().ShowErrorMessage(kErrorNoPartner);
        return;
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgSetName);
    if (!message) return;
    // The box works with wide text, the message carries UTF-8.
    message->PutText(hints::Utf8(text).c_str());
    SendToServer(message, 0);
}

// Works on the local player's own partner, whatever is being viewed. A locked item stops it before
// the question is asked; the request itself is sent by OnFreeOk.
void PnlFellowRefiningPet::OnFree(CHUDEventArgs*) {
    const ItemInstanceRecord* item = WornPartnerItem();
    if (!item || !CheckItemNotLocked(item)) return;
    const PartnerRecord* record = g_pDaoFellow ? g_pDaoFellow->GetFellow(LocalId()) : nullptr;
    if (!record) return;
    // The question names 80 percent of the experience, with the fraction dropped: 1001 gives 800.8
    // and shows 800.
    const auto back = static_cast<std::uint64_t>(static_cast<double>(static_cast<std::uint64_t>(record->experience)) * 0.8);
    const std::wstring text = platform::FormatWide(GetHUDString("IDS_DLG_PACKAGE_FREEPARTNER"), back);
    TZorMessageBox_Confirm(this, &PnlFellowRefiningPet::OnFreeOk, nullptr, CHUDString(), text, nullptr);
}

// Sends no id or item: the message is empty apart from its number.
void PnlFellowRefiningPet::OnFreeOk(TZorMessageBox*) {
    MessageWriterHolder message = NewGameMessage(6, kMsgFree);
    if (message) SendToServer(message, 0);
}

// Sends who acts, whose partner it is and which status to clear, in that order. The two ids differ
// when a friend's partner is viewed, so this button is not limited to the own one.
void PnlFellowRefiningPet::OnAction(CHUDEventArgs*) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const PartnerRecord* record = ViewedRecord();
    if (!local || !record) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgClearStatus);
    if (!message) return;
    message->PutBits(LocalId(), 32);
    message->PutBits(ViewedId(), 32);
    message->PutBits(static_cast<std::uint32_t>(record->status), 32);
    SendToServer(message, 0);
}

void PnlFellowRefiningPet::OnLog(CHUDEventArgs*) {
    if (!g_pDlgFellowLog) return;
    g_pDlgFellowLog->Show(g_pDlgFellowLog->IsVisible() ? 0 : 1);
    g_pDlgFellowLog->Query(ViewedId());
}

void PnlFellowRefiningPet::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDPanel::OnRightButtonDown(msg);
    // A right press ends whatever cursor a furnace action or a drag left on the page.
    CursorMgr& cursors = CursorMgr_Instance();
    if (cursors.GetCurrent() == kDefaultCursor) return;
    // The cursor may have been locked, so the lock is released before the default cursor is set.
    cursors.Unlock();
    cursors.SetDefaultCursor();
}

// Takes the own partner item off into the bag after a question. On another character's page the
// slot is only a picture of the item, so the click does nothing.
void PnlFellowRefiningPet::OnSlotRightClick(CHUDEventArgs*) {
    if (!ViewingOwn()) return;
    // The box runs frames in which item messages refill the containers: the partner item is kept by its
    // key and found again after the answer.
    const HeldItem held(WornPartnerItem());
    if (!held.IsHeld()) return;
    if (HUDMessageBox(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel) != 1) return;
    const ItemInstanceRecord* item = held.Find();
    if (!item) return;
    // The free slot is looked for after the answer, because the bag may have changed while the box
    // was open. A result below 0 means that the bag is full.
    const int slot = g_pItemDAO ? g_pItemDAO->FindFreeSlot(ItemContainer::kBag) : -1;
    if (slot < 0) {
        PromptService_Instance().ShowErrorMessage(kErrorBagFull);
        return;
    }
    MoveItemRecord(item, ItemContainer::kBag, slot);
}

// Runs while an item is dragged and decides whether the slot under it takes the drop: it has to be
// enabled and belong to the equipment or the bag.
void PnlFellowRefiningPet::OnSlotDragOver(CHUDEventArgs* args) {
    auto* drag = dynamic_cast<CHUDDragArgs*>(args);
    if (!drag) return;
    auto* target = dynamic_cast<HUDSlot*>(drag->target);
    const bool accepted = target && target->IsSlotEnabled() &&
                          (target->slotTag == kEquipContainer || target->slotTag == ItemContainer::kBag);
    drag->SetResultFlag(HUDDragResult::Accept, accepted);
}

// Moves the dragged partner item to the target slot once the player agrees. The accept flag starts
// as false, so each early return leaves the drop refused, and it turns true only after the move
// was asked for.
void PnlFellowRefiningPet::OnSlotDrop(CHUDEventArgs* args) {
    auto* drag = dynamic_cast<CHUDDragArgs*>(args);
    if (!drag) return;
    auto* source = dynamic_cast<HUDSlot*>(drag->source);
    auto* target = dynamic_cast<HUDSlot*>(drag->target);
    drag->SetResultFlag(HUDDragResult::Accept, false);
    if (!source || !target) return; // refused
    // The partner item carried is the one worn when it was picked up: the equipment may have been sent
    // again during the drag, and again during the question.
    const HeldItem held(FindCarriedItem(drag->data, "partner slot"));
    if (!held.IsHeld()) return;
    // The drag icon and cursor are put away before the box opens, or they would stay on the screen
    // during the question.
    CHUDInput_Instance().HideDragIcon();
    CursorMgr_Instance().SetDefaultCursor();
    if (HUDMessageBox(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel) != 1) return;
    // Null when the item is no longer where it was picked up; the drop then stays refused.
    const ItemInstanceRecord* item = held.FindInPlace("partner slot");
    if (!item) return;
    MoveItemRecord(item, target->slotTag, target->slotIndex);
    drag->SetResultFlag(HUDDragResult::Accept, true);
}
