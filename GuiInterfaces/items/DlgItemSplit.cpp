/*
 * Carries one bag item from placement to a single split request and then shows what the server
 * says it yielded. SplitPlaceItem fills item_ and splitIds_ and locks the bag slot; Split checks
 * space and currency, asks for consent and sets splitting_; Update sends the request once the time
 * is up. The gained counts and the confirmation come as separate messages, so RemoveItem empties
 * the item slot but leaves splitIds_ and counts_ alone: the score and the count labels are still
 * built from them afterwards.
 */
#include "GuiInterfaces/items/DlgItemSplit.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/items/PnlRollerPicture.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgItemSplit* g_pDlgItemSplit = nullptr;

namespace {

constexpr const char* kDlgItemSplitLogFile = "GuiInterfaces/DlgItemSplit";
constexpr std::uint32_t kMsgRequest = 449;   // INLMSG_ITEM_SPLIT_REQUEST
constexpr std::uint32_t kMsgGain = 450;      // INLMSG_ITEM_SPLIT_GAIN_ITEM_COUNT_RESPONSE
constexpr std::uint32_t kMsgOk = 451;        // INLMSG_ITEM_SPLIT_OK
constexpr std::uint32_t kMsgFailed = 452;    // INLMSG_ITEM_SPLIT_FAILED
constexpr std::uint32_t kMsgShow = 520;      // INLMSG_ITEM_SPLIT_SHOW
// The constructor subscribes to this list and the destructor unsubscribes from it, so an id added
// to OnMessage has to be added here to arrive at all.
constexpr std::uint32_t kDlgItemSplitMessages[] = {kMsgShow, kMsgOk, kMsgFailed, kMsgGain, kMsgLogout};
// The tag of the item slot, by which a drop from the bag finds its way to SplitPlaceItem.
constexpr std::uint32_t kLocation = 39;
constexpr std::uint64_t kGuiControlId = 0x2000000;
constexpr std::uint8_t kGuiClosed = 2;
constexpr int kKeyEscape = 27;
constexpr int kOkCancel = 9;
constexpr int kSplitSlotMode = 2;
constexpr const char* kSplitCaption = "IDS_DLG_ITEMSPLIT_BTNSPLIT";
constexpr const char* kSpendKey = "IDS_DLG_ITEMSPLIT_LBLSPEND";
// One format per row; LoadControlArray fills in 0 to 2, and row r lands in cells r * 3 to r * 3 +
// 2 of the grid.
const char* const kSlotFormats[DlgItemSplit::kRows] = {"DlgItemSplit_SlotMaterial_%d", "DlgItemSplit_SlotStar_%d",
                                                       "DlgItemSplit_SlotMagicItem_%d"};
const char* const kLabelFormats[DlgItemSplit::kRows] = {
    "DlgItemSplit_LblMaterialCount_%d", "DlgItemSplit_LblStarCount_%d", "DlgItemSplit_LblMagicItemCount_%d"};

// Without an engine client the clock stands at 0, so an intonation makes no progress.
float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

// Formats in two steps: the amount becomes a currency text first, and that text is then put into
// the localized spend line.
void ShowSpend(CHUDLabel* label, std::int32_t currencyType, std::int32_t amount) {
    CHUDString cost;
    FormatCurrency(cost, currencyType, amount, 0);
    CHUDString text;
    FormatHUDStringArg(text, kSpendKey, cost);
    label->SetCaption(text);
}

} // namespace

// Sums gained count times weight and greatest count times weight over the rows that have a record.
// One output of weight 2 with 5 gained out of 10 gives 10 * 100 / 20 = 50; the cast drops the
// fraction, so 1 out of 3 gives 33.
std::int32_t DlgItemSplit::Score(const SplitRecord* const records[kRows], const std::int32_t counts[kGrid]) {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0;
    for (int row = 0; row < kRows; ++row) {
        if (!records[row]) continue;
        for (int j = 0; j < SplitRecord::kOutputCount; ++j) {
            const auto weight = static_cast<std::uint32_t>(records[row]->Weight(j));
            numerator += static_cast<std::uint32_t>(counts[row * 3 + j]) * weight;
            denominator += static_cast<std::uint32_t>(records[row]->MaxCount(j)) * weight;
        }
    }
    // No records, or weights and maxima that come to nothing, would divide by zero; ShowScore
    // takes -1 as "no score to show".
    if (denominator == 0) return -1;
    return static_cast<std::int32_t>(static_cast<double>(numerator) * 100.0 / static_cast<double>(denominator));
}

// With records for two of the rows one is missing, so 9 - 3 = 6 slots are needed; with none the
// result is 0.
int DlgItemSplit::NeededFreeSlots(const SplitRecord* const records[kRows]) {
    int missing = 0;
    for (int row = 0; row < kRows; ++row)
        if (!records[row]) ++missing;
    return kGrid - 3 * missing;
}

DlgItemSplit::DlgItemSplit() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemSplit = this;
    for (std::uint32_t id : kDlgItemSplitMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgItemSplit::OnMessage));
}

DlgItemSplit::~DlgItemSplit() {
    for (std::uint32_t id : kDlgItemSplitMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points here, so that destroying an older dialog does not wipe
    // out the pointer to a newer one.
    if (g_pDlgItemSplit == this) g_pDlgItemSplit = nullptr;
}

int DlgItemSplit::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgItemSplit_BtnHelp", kDlgItemSplitLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgItemSplit_BtnClose", kDlgItemSplitLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnSplit, "DlgItemSplit_BtnSplit", kDlgItemSplitLogFile);
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, m_ui.m_pSlot, "DlgItemSplit_Slot", kDlgItemSplitLogFile);
    for (int row = 0; row < kRows; ++row)
        if (!LoadControlArray(this, reinterpret_cast<CHUDWindow**>(&results_[row * 3]), kSlotFormats[row], 0, 2))
            return 0;
    for (int row = 0; row < kRows; ++row)
        if (!LoadControlArray(this, reinterpret_cast<CHUDWindow**>(&countLabels_[row * 3]), kLabelFormats[row], 0, 2))
            return 0;
    // LoadControlArray stored plain windows, whatever their real type. The pointers are cast up to
    // CHUDWindow first because a dynamic_cast from HUDSlot* to HUDSlot* would check nothing at run
    // time.
    for (int i = 0; i < kGrid; ++i)
        if (!dynamic_cast<HUDSlot*>(static_cast<CHUDWindow*>(results_[i])) ||
            !dynamic_cast<CHUDLabel*>(static_cast<CHUDWindow*>(countLabels_[i])))
            return 0;
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblSpend, "DlgItemSplit_LblSpend", kDlgItemSplitLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, m_ui.m_pPbrIntonate, "DlgItemSplit_PbrIntonate", kDlgItemSplitLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCircularBar, m_ui.m_pCbrPoint, "DlgItemSplit_cbr", kDlgItemSplitLogFile);
    m_pPnlRollerPic = CreatePanelFromLayout<PnlRollerPicture>("DlgItemSplit_SprPoint.xml", this);
    if (!m_pPnlRollerPic) {
        BindDialogControl<CHUDWindow>(this, "", "m_pPnlRollerPic", kDlgItemSplitLogFile, __LINE__);
        return 0;
    }
    float seconds = 0;
    // Only a positive time replaces the default, because Update divides by it.
    if (GetPropDynamic().GetFloat("IntonateTime", seconds) && seconds > 0) intonateSeconds_ = seconds;
    if (GetPropDynamic().GetFloat("IntervalTime", seconds)) m_pPnlRollerPic->SetStepTime(seconds);
    m_ui.m_pSlot->slotTag = kLocation;
    // The result slots get a tag other than the item slot's location, so they do not pass for a
    // place to put equipment.
    for (HUDSlot* slot : results_) {
        slot->slotTag = -1;
        slot->SetTooltipOnHover(1);
    }
    m_ui.m_pPbrIntonate->SetProgressRange(0, 100);
    m_ui.m_pCbrPoint->SetRange(0, 100, 1);
    m_ui.m_pSlot->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgItemSplit::OnItemRightClick);
    m_ui.m_pBtnSplit->BindNativeEvent(this, HUDEvent::Click, &DlgItemSplit::OnSplit);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgItemSplit::OnClose);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    alteration::MakeSlotsFixed(this);
    // Set last: OnShow, SplitPlaceItem, RemoveItem, ClearResults and others test it before they
    // touch controls, which may still be null if an earlier step returned 0.
    loaded_ = true;
    return 1;
}

void DlgItemSplit::OnShow() {
    CHUDDialog::OnShow();
    if (!loaded_) return;
    // Paired with LeaveRule in OnHide.
    EnterRule(kRule);
    RemoveItem();
    ClearResults();
    m_ui.m_pPbrIntonate->SetProgress(0);
    m_ui.m_pCbrPoint->SetProgress(0);
}

void DlgItemSplit::OnHide() {
    CHUDDialog::OnHide();
    if (!loaded_) return;
    RequestGuiControl(kGuiClosed, kGuiControlId);
    // A split hidden while it intones must not go out later for an item the dialog no longer shows.
    EndIntonation();
    // Releases the bag slot locked by SplitPlaceItem; without this the item would stay locked in
    // the bag behind a hidden dialog.
    RemoveItem();
    ClearResults();
    LeaveRule(kRule);
}

// Escape hides the dialog and stops here; the base class sees the other keys.
void DlgItemSplit::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        msg.handledBy = this;
        Show(0);
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

bool DlgItemSplit::CanSplitItem(std::int32_t templateId) {
    const ItemTemplate* t = alteration::Template(templateId);
    return t && t->kind == alteration::kKindEquipment && t->splitId != 0;
}

// The icon decides whether an item is placed, so the slot's index is read only while there is one.
std::int32_t DlgItemSplit::GetBagIndex() const {
    return alteration::HasIcon(m_ui.m_pSlot) ? m_ui.m_pSlot->slotIndex : -1;
}

bool DlgItemSplit::IsSplitEnabled() const {
    return m_ui.m_pBtnSplit && m_ui.m_pBtnSplit->IsEnable();
}

// Gives the record of each row, or null where the item has no split id for it or the template data
// is absent. Callers treat a null row as one that yields nothing.
void DlgItemSplit::Records(const SplitRecord* out[kRows]) const {
    for (int row = 0; row < kRows; ++row)
        out[row] = splitIds_[row] != 0 && g_pDataTemplate ? g_pDataTemplate->GetItemSplitTemplate(splitIds_[row]) : nullptr;
}

void DlgItemSplit::SplitPlaceItem(std::int32_t bagSlot) {
    if (!loaded_ || splitting_) return;
    const ItemInstanceRecord* bagItem = bagitems::BagItem(bagSlot);
    if (!bagItem) return;
    // Copied before anything else changes: the pointer leads into the bag's own data, while the
    // dialog needs the item to stay as it was when placed.
    const ItemInstanceRecord copy = *bagItem;
    if (!CanSplitItem(copy.templateId) || alteration::IsTimed(copy)) {
        bagitems::SystemMessage("IDS_DLG_ITEMSPLIT_DROPREJECT");
        return;
    }
    // Frees the bag slot of the item placed before; it has to come before the new lock, since the
    // item slot remembers a single bag index.
    RemoveItem();
    ClearResults();
    item_ = copy;
    m_ui.m_pSlot->SetObject(MakeItemSlotObject(&item_, kSplitSlotMode));
    alteration::LockBagSlot(bagSlot);
    // This index is what GetBagIndex reports and what RemoveItem later releases, so it must name
    // the slot just locked.
    m_ui.m_pSlot->slotIndex = bagSlot;
    const ItemTemplate* t = alteration::Template(item_.templateId);
    // Row 0 comes from the equipment's template, rows 1 and 2 from the bonuses of this very item,
    // so two items of one template can yield different things.
    splitIds_[0] = t ? t->splitId : 0;
    splitIds_[1] = item_.starBonusId;
    splitIds_[2] = item_.bonusId;
    const SplitRecord* records[kRows];
    Records(records);
    if (records[0]) {
        ShowSpend(m_ui.m_pLblSpend, records[0]->currencyType, records[0]->cost);
        for (HUDSlot* slot : results_) slot->SetDefaultTips(GetHUDString("IDS_DLG_ITEMSPLIT_SLOT_RESULT_DEFAULT_HINT"), 0);
        for (int row = 0; row < kRows; ++row) {
            if (!records[row]) continue;
            // Output j of a row goes to cell row * 3 + j: output 2 of row 1 is cell 5. An output
            // with item id 0 leaves its cell without an icon, and the confirmation later writes no
            // count there.
            for (int j = 0; j < SplitRecord::kOutputCount; ++j)
                if (records[row]->ItemId(j) != 0) alteration::ShowTemplate(results_[row * 3 + j], records[row]->ItemId(j));
        }
    }
    m_ui.m_pBtnSplit->Enable(1);
}

// Takes the item off the dialog, ends a running intonation and shows a cost of 0. The icon test
// makes a second call harmless for the bag: a slot is released only while one is held.
void DlgItemSplit::RemoveItem() {
    if (!loaded_) return;
    EndIntonation();
    if (alteration::HasIcon(m_ui.m_pSlot)) {
        // Read before the index is reset to -1, or the lock in the bag could no longer be found.
        std::int32_t bagSlot = m_ui.m_pSlot->slotIndex;
        alteration::ReleaseBagSlot(bagSlot);
        m_ui.m_pSlot->slotIndex = -1;
        alteration::ClearSlot(m_ui.m_pSlot);
    }
    m_ui.m_pBtnSplit->Enable(0);
    m_ui.m_pBtnSplit->SetCaption(GetHUDString(kSplitCaption));
    ShowSpend(m_ui.m_pLblSpend, kCurrencySilverTicket, 0);
}

void DlgItemSplit::ClearResults() {
    if (!loaded_) return;
    for (int i = 0; i < kGrid; ++i) {
        alteration::ClearSlot(results_[i]);
        countLabels_[i]->SetCaption(CHUDString());
        counts_[i] = 0;
    }
    // The score bar and the roller stay hidden until the confirmation shows them again.
    m_ui.m_pCbrPoint->Show(0);
    m_pPnlRollerPic->Show(0);
}

// Does nothing unless a split is running, so it can be called from hiding, logout, removal and the
// end of the timer alike.
void DlgItemSplit::EndIntonation() {
    if (!splitting_) return;
    splitting_ = false;
    m_ui.m_pPbrIntonate->SetProgress(0);
    m_ui.m_pBtnSplit->SetCaption(GetHUDString(kSplitCaption));
}

void DlgItemSplit::Split() {
    if (!loaded_) return;
    // The same button starts and cancels: a click while intoning ends it, and no request goes out.
    if (splitting_) {
        EndIntonation();
        return;
    }
    if (!alteration::Template(item_.templateId)) return;
    const SplitRecord* records[kRows];
    Records(records);
    // Without the item data the free slots count as 0, so a split that yields anything is refused.
    // Space is tested before currency; if both fall short, only the first error shows.
    const int free = g_pItemDAO ? g_pItemDAO->CountFreeSlots(alteration::kBag) : 0;
    if (free < NeededFreeSlots(records)) {
        alteration::Error(13403);
        return;
    }
    if (records[0] && !HasEnoughCurrency(records[0]->currencyType, records[0]->cost)) {
        alteration::Error(13402);
        return;
    }
    if (!alteration::HasIcon(m_ui.m_pSlot) || !records[0]) return;
    // Guid and bag slot are remembered because the consent box lets the game run on, and the item
    // may be taken out or replaced meanwhile.
    const std::string guid = item_.guid;
    const std::int32_t bagSlot = m_ui.m_pSlot->slotIndex;
    CHUDString cost;
    FormatCurrency(cost, records[0]->currencyType, records[0]->cost, 0);
    CHUDString text;
    FormatHUDStringArg(text, "IDS_DLG_ITEMSPLIT_CONFIRM_FMT", cost);
    if (!HUDAskConsent(text, CHUDString(), kOkCancel)) return;
    // The box ran frames of its own: the dialog must still show the same item.
    if (!IsVisible() || splitting_ || GetBagIndex() != bagSlot || item_.guid != guid) return;
    // From here on Update measures the time, and placing another item or right-clicking the item
    // slot is ignored.
    splitting_ = true;
    m_ui.m_pBtnSplit->SetCaption(GetHUDString("IDS_CANCEL"));
    intonateStart_ = EngineTime();
    m_ui.m_pCbrPoint->SetProgress(0);
    m_pPnlRollerPic->ShowValue(0);
}

// Runs the intonation. The time is taken from the start and not added up per frame, so frames that
// return early here do not lengthen it.
void DlgItemSplit::Update() {
    if (!splitting_ || !loaded_ || !IsReachedByHUDWalk(this)) return;
    const float t = EngineTime() - intonateStart_;
    if (t > intonateSeconds_) {
        // Ended before sending, which clears splitting_, so the next frame does not send the
        // request again.
        EndIntonation();
        const ItemInstanceRecord* bagItem = bagitems::BagItem(GetBagIndex());
        // Only a visible dialog still holding the same bag item asks for the split.
        if (IsVisible() && bagItem && bagItem->guid == item_.guid && bagItem->templateId == item_.templateId)
            alteration::Send(kMsgRequest, {alteration::kBag, GetBagIndex()});
        return;
    }
    // A percentage for the bar: 2.5 s of 5 s shows 50.
    m_ui.m_pPbrIntonate->SetProgress(static_cast<int>(t / intonateSeconds_ * 100.0f));
}

void DlgItemSplit::ShowScore() {
    const SplitRecord* records[kRows];
    Records(records);
    const std::int32_t score = Score(records, counts_);
    // Without a score the bar and the roller keep what they showed.
    if (score < 0) return;
    m_ui.m_pCbrPoint->SetProgress(score);
    m_pPnlRollerPic->SetTarget(score);
}

void DlgItemSplit::OnSplit(CHUDEventArgs*) {
    Split();
}

void DlgItemSplit::OnClose(CHUDEventArgs*) {
    Show(0);
}

// A right-click on the item slot gives the item back to the bag and clears the possible yield;
// while intoning, the split has to be cancelled first.
void DlgItemSplit::OnItemRightClick(CHUDEventArgs*) {
    if (splitting_) return;
    RemoveItem();
    ClearResults();
}

int DlgItemSplit::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgShow: {
            if (!reader) return 1;
            // The flag is read before the check, since a message that is too short only shows once
            // it has been read.
            const bool show = reader->TakeBits(32) != 0;
            if (!RefuseCutMessage(*reader, messageId, "DlgItemSplit")) Show(show ? 1 : 0);
            return 1;
        }
        case kMsgLogout:
            EndIntonation();
            Show(0);
            return 1;
        case kMsgGain: {
            if (!reader || !loaded_) return 1;
            const std::uint32_t n = reader->TakeBits(32);
            // A count beyond the rest of the message stops here: nothing is stored.
            const std::size_t rest = reader->BitSize() - reader->Tell();
            // Multiplied in 64 bits: a count of 134217728 times 32 is 2^32, which would wrap to 0
            // in 32 bits and pass the test.
            if (reader->Overrun() || static_cast<std::uint64_t>(n) * 32 > rest) return 1;
            // The message holds the whole grid: cells it does not name gained nothing.
            for (std::int32_t& count : counts_) count = 0;
            for (std::uint32_t i = 0; i < n; ++i) {
                const auto count = static_cast<std::int32_t>(reader->TakeBits(32));
                // Counts past the ninth are read but dropped, as the grid has no cell for them.
                if (i < static_cast<std::uint32_t>(kGrid)) counts_[i] = count;
            }
            ShowScore();
            return 1;
        }
        case kMsgOk:
            if (!loaded_) return 1;
            // Leaves the result icons and counts_ standing, so the loop below can still write a
            // count under each icon.
            RemoveItem();
            for (int i = 0; i < kGrid; ++i) {
                if (alteration::HasIcon(results_[i])) {
                    CHUDString text;
                    FormatHUDStringInt(text, "IDS_DLG_ITEMSPLIT_GAIN_COUNT_FMT1", counts_[i]);
                    countLabels_[i]->SetCaption(text);
                } else {
                    results_[i]->SetDefaultTips(std::wstring(), 0);
                }
            }
            // Makes visible the score that ShowScore set when the counts came in.
            m_ui.m_pCbrPoint->Show(1);
            m_pPnlRollerPic->Show(1);
            return 1;
        // The item stays placed and its bag slot locked; the intonation is over by then, so the
        // button can start another try.
        case kMsgFailed:
            return 1;
        default:
            return 0;
    }
}
