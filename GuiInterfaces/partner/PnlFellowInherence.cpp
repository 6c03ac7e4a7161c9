/*
 * Shows the worn partner with its three banks of talent slots, the talent tree and the buttons
 * that open further slots. Server messages drive it: OnMessage rebuilds or refreshes the tree, and
 * PlaceTalents then puts the tree's slot objects into the widgets that match the stored records,
 * so the tree has to be built first. The widgets act as a working copy. A right click only empties
 * one, and Commit hands the difference between widgets and records to g_pDaoFellow. ClearPage and
 * FillPage follow the item in the partner's equipment slot.
 */
#include "GuiInterfaces/partner/PnlFellowInherence.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/partner/DlgFellowFriends.h"
#include "GuiInterfaces/partner/PnlFellowInnateNode.h"
#include "GuiInterfaces/partner/PnlFellowInnateTree.h"
#include "game/slots/FellowSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/FellowInnateEntry.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/hints/HintText.h"
#include "game/items/HeldItem.h"
#include "game/items/ItemLocations.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/partner/TalentArrangement.h"
#include "game/partner/TalentSlotNumbers.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

PnlFellowInherence* g_pPnlFellowInherence = nullptr;

namespace {
constexpr std::uint32_t kMsgItemUpdate = 258;
constexpr std::uint32_t kMsgPack = 646;
constexpr std::uint32_t kMsgAllDetail = 653;
constexpr std::uint32_t kMsgOneDetail = 654;
constexpr std::uint32_t kMsgExercise1 = 928;
constexpr std::uint32_t kMsgExercise2 = 929;
constexpr std::uint32_t kMsgNodes = 810;
// Constructor and destructor both walk this list, so an id added here is subscribed and
// unsubscribed alike.
constexpr std::uint32_t kPnlFellowInherenceMessages[] = {kMsgLogin, kMsgLogout, kMsgPack, kMsgItemUpdate, kMsgAllDetail,
                                       kMsgOneDetail, kMsgExercise1, kMsgExercise2, kMsgNodes};
constexpr std::int32_t kBankContainer = 40;
constexpr int kPartnerSlot = 14;
constexpr int kScrollWidth = 16;
constexpr int kScrollStep = 5;
constexpr int kOkCancel = 9;
constexpr const char* kOpenSprite = "HUD\\Sprite\\OpenSlots.spr";

std::uint32_t LocalId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

// Returns copies of the records owned by the local player, filtered from a list that may hold
// other owners too. Empty without the DAO.
std::vector<TalentRecord> LocalTalents() {
    std::vector<TalentRecord> out;
    if (!g_pDaoFellow) return out;
    for (const TalentRecord& t : g_pDaoFellow->GetFellowList())
        if (t.ownerId == LocalId()) out.push_back(t);
    return out;
}

// Gives 0 for a missing or empty slot, for an object of another type and for one without a record,
// so 0 stands for no talent.
std::int32_t TalentOf(const HUDSlot* slot) {
    auto* object = slot ? dynamic_cast<FellowSlotObject*>(slot->GetObject()) : nullptr;
    return object && object->GetRecord() ? object->GetRecord()->id : 0;
}
} // namespace

PnlFellowInherence::PnlFellowInherence(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPnlFellowInherence = this;
    for (std::uint32_t id : kPnlFellowInherenceMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlFellowInherence::OnMessage));
}

PnlFellowInherence::~PnlFellowInherence() {
    for (std::uint32_t id : kPnlFellowInherenceMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The widgets drop their objects here through EmptySlots, which accepts widgets that were
    // never bound. ClearPage does not, so it cannot be used after a layout that failed halfway.
    EmptySlots();
    // A background acquired from the resources must be given back, also when the page goes away
    // while showing it.
    if (dynamicLook_) CHUDRes_Instance().ReleaseDynamicBG(dynamicLook_);
    if (g_pPnlFellowInherence == this) g_pPnlFellowInherence = nullptr;
}

// Stops with false at the first control the layout lacks. The later methods rely on this and use
// the widgets without checking them.
bool PnlFellowInherence::OnLayoutLoaded() {
    for (int b = 0; b < 3; ++b) {
        const std::string name = "DlgFellow_Inherence_BtnOpenSlot" + std::to_string(b);
        if (!(open_[b] = BindPanelControl<CHUDButton>(this, name.c_str(), nullptr, "", 0))) return false;
        // The button remembers its bank, and OnOpenButton reads it back to tell the three apart.
        open_[b]->SetWindowData(b);
        open_[b]->SetSprite(kOpenSprite);
        open_[b]->SetSpriteLoop(1);
        open_[b]->ShowSprite(1);
        open_[b]->BindNativeEvent(this, HUDEvent::LeftReleased, &PnlFellowInherence::OnOpenButton);
    }
    picture_ = BindPanelControl<CHUDPicture>(this, "DlgFellow_Inherence_PicBG", nullptr, "", 0);
    partnerSlot_ = BindPanelControl<HUDSlot>(this, "DlgFellow_Inherence_Slot_Fellow", nullptr, "", 0);
    equip_ = BindPanelControl<CHUDButton>(this, "DlgFellow_Inherence_EquipBtn", nullptr, "", 0);
    lblPoints_ = BindPanelControl<CHUDLabel>(this, "DlgFellow_Inherence_LblExercisePoint", nullptr, "", 0);
    lblExercise_ = BindPanelControl<CHUDLabel>(this, "DlgFellow_Inherence_LblExercise", nullptr, "", 0);
    frame_ = BindPanelControl<CHUDFrame>(this, "DlgFellow_Inherence_Frm1", nullptr, "", 0);
    if (!picture_ || !partnerSlot_ || !equip_ || !lblPoints_ || !lblExercise_ || !frame_) return false;
    // The layout's own picture style is noted before any partner changes it, so ClearPage can
    // restore it.
    loadedLook_ = picture_->GetBGStyle();
    // Tag 1 and index 14 are the container and slot that OnMessage watches and OnPartnerRightClick
    // looks the item up by.
    partnerSlot_->slotTag = 1;
    partnerSlot_->slotIndex = kPartnerSlot;
    partnerSlot_->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlFellowInherence::OnPartnerRightClick);
    equip_->BindNativeEvent(this, HUDEvent::Click, &PnlFellowInherence::OnEquip);
    // Made with no height, because its place and size come from the tree, which is loaded next.
    scroll_ = new CHUDScrollBar(this, kScrollId, HUD_RECT(0, 0, kScrollWidth, 0), true);
    scroll_->BindNativeEvent(this, HUDEvent::DragCursor, &PnlFellowInherence::OnScroll);
    tree_ = CreatePanelFromLayout<PnlFellowInnateTree>("DlgFellow_InnateTree.xml", this);
    if (!tree_) return false;
    const HUD_RECT& t = tree_->GetRect();
    scroll_->SetPos(t.pos.x + t.size.width, t.pos.y);
    scroll_->SetSize(kScrollWidth, t.size.height);
    // A provisional range, one more than the visible height; ResetScroll sets the real one once
    // the tree has nodes.
    scroll_->SetRange(0, t.size.height + 1, t.size.height, kScrollStep);
    scroll_->Show(1);
    for (int i = 0; i < kSlots; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "DlgFellow_Inherence_Slot_%03d", i);
        if (!(slots_[i] = BindPanelControl<HUDSlot>(this, name, nullptr, "", 0))) return false;
        // The tag tells the bank and starts at 40, while the index counts through all banks and is
        // not restarted for each.
        slots_[i]->slotTag = kBankContainer + TalentSlotNumbers::BankOfWidget(i);
        slots_[i]->slotIndex = i;
        slots_[i]->SetSlotEnabled(1);
        slots_[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlFellowInherence::OnSlotRightClick);
    }
    ClearPage();
    return true;
}

// The worn partner is found through the equipped item: the guid of the item in slot 14 leads to
// its record. Null when the slot is empty or no record belongs to the item.
const PartnerRecord* PnlFellowInherence::WornRecord() {
    const ItemInstanceRecord* item = GetEquippedItem(kPartnerSlot, 0);
    return item && g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(item->guid) : nullptr;
}

const PartnerTemplate* PnlFellowInherence::WornTemplate() {
    const PartnerRecord* record = WornRecord();
    return record && g_pDataTemplate ? g_pDataTemplate->GetFellowTemplate(record->templateId) : nullptr;
}

void PnlFellowInherence::ClearPage() {
    partnerSlot_->SetObject(nullptr);
    // Only a dynamic background is released and replaced by the layout's style here.
    if (dynamicLook_) {
        CHUDRes_Instance().ReleaseDynamicBG(dynamicLook_);
        dynamicLook_ = nullptr;
        picture_->SetBGStyle(loadedLook_);
    }
    // Null record and template count as zero slots, which hides all slot widgets and open buttons
    // and disables the equip button.
    SlotStates(nullptr, nullptr);
}

// Needs both record and template. If either is missing the page stays as it is, which is why
// OnMessage calls ClearPage first.
void PnlFellowInherence::FillPage() {
    const PartnerRecord* record = WornRecord();
    const PartnerTemplate* tmpl = WornTemplate();
    if (!record || !tmpl) return;
    UpdateItemSlot(partnerSlot_, 1, kPartnerSlot);
    ShowTemplateBackground(tmpl->background);
    SlotStates(record, tmpl);
}

void PnlFellowInherence::ShowTemplateBackground(std::int32_t style) {
    // Style 0 means the template names no background, and the present one stays.
    if (style == 0) return;
    CHUDRes& res = CHUDRes_Instance();
    const CHUDBGStyle* current = picture_->GetBGStyle();
    // Already shown, so the dynamic background is not released and acquired again.
    if (current && current->id == style) return;
    // At most one dynamic background is held, so the old one is given back before the next is
    // acquired.
    if (dynamicLook_) {
        res.ReleaseDynamicBG(dynamicLook_);
        dynamicLook_ = nullptr;
    }
    // Only a style from AcquireDynamicBG is kept in dynamicLook_; one from GetBGStyle must not be,
    // as it would later be released.
    if (res.HasDynamicBG(style)) {
        dynamicLook_ = res.AcquireDynamicBG(style);
        picture_->SetBGStyle(dynamicLook_);
    } else {
        picture_->SetBGStyle(res.GetBGStyle(style));
    }
}

// The template limits how many slots a bank shows, the record how many are usable. For a bank
// starting at widget 6 with 4 slots and 2 opened, widgets 6 to 9 show, 6 and 7 are enabled and the
// open button lies over 8.
void PnlFellowInherence::SlotStates(const PartnerRecord* record, const PartnerTemplate* tmpl) {
    const int max[3] = {tmpl ? tmpl->maxSlotsA : 0, tmpl ? tmpl->maxSlotsB : 0, tmpl ? tmpl->maxSlotsC : 0};
    const int opened[3] = {record ? record->talentSlots[0] : 0, record ? record->talentSlots[1] : 0,
                           record ? record->talentSlots[2] : 0};
    for (int j = 0; j < kSlots; ++j) {
        const int bank = TalentSlotNumbers::BankOfWidget(j);
        const int k = j - TalentSlotNumbers::kFirstWidget[bank];
        slots_[j]->Show(k < max[bank] ? 1 : 0);
        slots_[j]->Enable(k < opened[bank] ? 1 : 0);
    }
    for (int b = 0; b < 3; ++b) {
        const int first = TalentSlotNumbers::kFirstWidget[b];
        // The first slot not yet opened, as a widget index. Once all 4 slots of a bank starting at
        // 6 are open this is 10, which is not below 6 + 4, so the button hides and slots_ is not
        // read at that index.
        next_[b] = opened[b] + first;
        const bool show = next_[b] >= first && next_[b] < max[b] + first;
        if (show) open_[b]->SetPos(slots_[next_[b]]->GetPos());
        open_[b]->Show(show ? 1 : 0);
    }
    equip_->Enable(record ? 1 : 0);
}

void PnlFellowInherence::UpdateExercise() {
    // Without a local player record both labels show 0.
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    lblPoints_->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_INHERENCE_LBLEXERCISEPOINT"),
                                                local ? local->Attr(153) : 0));
    lblExercise_->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_INHERENCE_LBLEXERCISE"),
                                                  local ? local->Attr(152) : 0));
}

void PnlFellowInherence::EmptySlots() {
    for (HUDSlot* slot : slots_)
        if (slot) slot->SetObject(nullptr);
}

// Rebuilds the widgets from the stored records, so slots emptied by hand but not committed are
// filled again.
void PnlFellowInherence::PlaceTalents() {
    EmptySlots();
    const PartnerTemplate* tmpl = WornTemplate();
    for (const TalentRecord& t : LocalTalents()) {
        // The record's bank and slot become a widget index with the help of the worn template; a
        // result outside the widgets is skipped.
        const int widget = TalentSlotNumbers::DataToWidget(tmpl, t.bank, t.slot);
        if (widget < 0 || widget >= kSlots) continue;
        // The object comes from the tree's node for that talent. With no node the slot stays
        // empty.
        if (SlotObject* object = tree_->GetNodeSlotObject(t.talentId)) slots_[widget]->SetObject(object);
    }
}

// The content height is the lowest node edge plus 4: a node at y 300 that is 40 high gives 344.
// The bar shows only if that exceeds its own height, and both bar and tree return to the top.
void PnlFellowInherence::ResetScroll() {
    int content = 0;
    for (PnlFellowInnateNode* n : tree_->GetNodes()) {
        const int bottom = n->GetPos().y + n->GetSize().height + 4;
        if (bottom > content) content = bottom;
    }
    scroll_->SetRange(0, content, scroll_->GetSize().height, kScrollStep);
    scroll_->SetPos(0);
    tree_->SetClientOffset(HUD_POSITION(0, 0));
    scroll_->Show(scroll_->GetSize().height < content ? 1 : 0);
}

void PnlFellowInherence::OnShow() {
    if (g_pDlgFellowFriends) g_pDlgFellowFriends->SelectCharacter(LocalId());
    CHUDPanel::OnShow();
    // Placed again on each show, which also drops an arrangement that was changed but not
    // committed.
    PlaceTalents();
}

// Returns 1 for a message it has dealt with and 0 for an id it does not know.
int PnlFellowInherence::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "PnlFellowInherence")) return 1;
    switch (messageId) {
    case kMsgLogin:
        tree_->Build();
        ResetScroll();
        UpdateExercise();
        return 1;
    case kMsgLogout:
        // The slots let go of the tree's objects before the tree is cleared; the same order is
        // kept for kMsgAllDetail.
        EmptySlots();
        tree_->Clear();
        ResetScroll();
        ClearPage();
        return 1;
    case kMsgItemUpdate:
    case kMsgPack: {
        if (!reader) return 1;
        const std::uint32_t container = reader->TakeBits(32);
        const std::uint32_t slot = reader->TakeBits(32);
        // The fields count only if the reader did not run past its end, and only a change to the
        // worn partner's slot matters. If the slot is now empty, FillPage returns early and the
        // cleared page remains.
        if (!reader->Overrun() && container == 1 && slot == kPartnerSlot) {
            ClearPage();
            FillPage();
        }
        return 1;
    }
    case kMsgAllDetail: {
        EmptySlots();
        tree_->Clear();
        tree_->Build();
        // Has to follow Build, as the slot objects are looked up in the new nodes.
        PlaceTalents();
        ResetScroll();
        const std::vector<TalentRecord> all = g_pDaoFellow ? g_pDaoFellow->GetFellowList() : std::vector<TalentRecord>();
        if (!all.empty()) tree_->currentTalent = all.back().talentId;
        return 1;
    }
    case kMsgOneDetail: {
        // Tree and slots are brought up to date even without a reader; only the current talent
        // depends on a complete field in the message.
        tree_->Refresh();
        PlaceTalents();
        if (!reader) return 1;
        const std::int32_t talent = static_cast<std::int32_t>(reader->TakeBits(32));
        if (!reader->Overrun()) tree_->currentTalent = talent;
        return 1;
    }
    case kMsgNodes:
        tree_->Refresh();
        return 1;
    case kMsgExercise1:
    case kMsgExercise2:
        UpdateExercise();
        return 1;
    default:
        return 0;
    }
}

void PnlFellowInherence::OpenSlot(int bank) {
    if (bank < 0 || bank > 2) return;
    // Turns the widget index back into a place within the bank: next_ 8 in a bank starting at 6
    // gives 2, the third slot.
    const int b = next_[bank] - TalentSlotNumbers::kFirstWidget[bank];
    // The cost table numbers the banks from 2, so banks 0 to 2 are looked up as 2 to 4.
    const SlotOpenCost* cost = g_pDataTemplate ? g_pDataTemplate->GetFellowInnateSlotCost(bank + 2, b) : nullptr;
    std::wstring text;
    if (cost) {
        text = platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_CONFIRM_INNATE_OPENSLOT1"), cost->level, cost->naza);
        for (std::size_t i = 0; i < cost->itemIds.size(); ++i) {
            // An id of 0 or an item without a template adds no line to the question.
            const ItemTemplate* item = cost->itemIds[i] ? g_pDataTemplate->GetItemTemplate(cost->itemIds[i]) : nullptr;
            if (!item) continue;
            text += platform::FormatWide(GetHUDString("IDS_DLG_FELLOW_CONFIRM_INNATE_OPENSLOT2"), hints::Wide(item->name),
                                         i < cost->itemCounts.size() ? cost->itemCounts[i] : 0);
        }
    }
    // The bank and slot to send were fixed before the box opened, so the request matches the price
    // the player was shown even if next_ changes meanwhile.
    if (HUDMessageBox(text, CHUDString(), kOkCancel) != 1) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgOpenSlot);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(bank), 32);
    message->PutBits(static_cast<std::uint32_t>(b), 32);
    SendToServer(message, 0);
}

void PnlFellowInherence::OnOpenButton(CHUDEventArgs* args) {
    if (args && args->sender) OpenSlot(args->sender->GetWindowData());
}

// Takes a snapshot of each widget with its visibility, enabled state and talent id, and has it
// compared with the stored records under the worn template. Nothing is altered here.
std::vector<TalentChange> PnlFellowInherence::PendingChanges() const {
    TalentArrangement::Widget widgets[kSlots];
    for (int i = 0; i < kSlots; ++i)
        widgets[i] = {slots_[i]->IsVisible(), slots_[i]->IsEnable(), TalentOf(slots_[i])};
    return TalentArrangement::Changes(widgets, WornTemplate(), LocalId(), LocalTalents());
}

void PnlFellowInherence::Commit() {
    // The callback answers whether the local player has a buff of a given kind, and without the
    // buff data the answer is no. A non-zero result is the error to show, and then nothing is
    // committed.
    const int error = TalentArrangement::BlockingBuffError(
        [](std::int32_t kind) { return g_pBuffSpec && g_pBuffSpec->LocalHasBuffKind(kind); });
    if (error != 0) {
        PromptService_Instance().ShowErrorMessage(error);
        return;
    }
    if (!WornRecord() || !WornTemplate() || !g_pDaoFellow) return;
    // Despite the name, this call receives the whole list of pending changes.
    g_pDaoFellow->RemoveFellow(PendingChanges());
}

void PnlFellowInherence::OnEquip(CHUDEventArgs*) {
    Commit();
}

void PnlFellowInherence::OnSlotRightClick(CHUDEventArgs* args) {
    // Empties the widget only; the stored record stays until Commit.
    if (auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr) slot->SetObject(nullptr);
}

void PnlFellowInherence::OnPartnerRightClick(CHUDEventArgs* args) {
    if (!args || args->sender != partnerSlot_) return;
    // Kept by its key across the box, whose frames may refill the equipment.
    const HeldItem held(g_pItemDAO ? g_pItemDAO->GetItem(partnerSlot_->slotTag, partnerSlot_->slotIndex) : nullptr);
    if (!held.IsHeld()) return;
    if (HUDMessageBox(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel) != 1) return;
    // Looked up again after the box, since the item may have moved or gone while it was open.
    const ItemInstanceRecord* item = held.Find();
    // -1 covers both a vanished item and missing item data, so the single check below decides
    // whether anything moves.
    const int free = item && g_pItemDAO ? g_pItemDAO->FindFreeSlot(2) : -1;
    if (free >= 0) MoveItemRecord(item, 2, free);
}

void PnlFellowInherence::OnScroll(CHUDValueEventArgs* args) {
    // The tree is shifted against the bar: value 30 gives a vertical offset of -30.
    if (args) tree_->SetClientOffset(HUD_POSITION(tree_->GetClientOffset().x, -args->value));
}

void PnlFellowInherence::OnMouseWheel(CHUDMouseMsg& msg) {
    // While everything fits the bar is hidden, and the wheel goes to the base panel.
    if (!scroll_ || !scroll_->IsVisible()) {
        CHUDPanel::OnMouseWheel(msg);
        return;
    }
    // The position is read back after setting it, so the tree follows what the bar accepted.
    scroll_->SetPos(scroll_->GetPos() - msg.wheelDelta);
    tree_->SetClientOffset(HUD_POSITION(tree_->GetClientOffset().x, -scroll_->GetPos()));
}
