/*
 * Shows one page of the gang storage as a left and a right area and turns the player's actions
 * into requests. The same two area panels serve all seven pages: SelectPage gives them a new page
 * number and lets them refresh. Open states and item lists are read from g_pGangStorageDAO each
 * time, so the update methods can be called in any order once the layout is loaded. Opening an
 * area or depositing an item only sends a request, and the radios, buttons and count are updated
 * when a game message arrives.
 */
#include "GuiInterfaces/gang/PnlGangStorage_.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/PnlGangStorageArea.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/SlotOpenCost2.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "game/gang/GangStorageRequests.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace msg = datalayer::msg;

PnlGangStorage_* g_pPnlGangStorage = nullptr;

namespace {

constexpr const char* kPnlGangStorage_File = "PnlGangStorage_";
constexpr const char* kAreaLayout = "DlgGangStorage_Piece.xml";
// Shared by the constructor and the destructor, so that each subscription made is also removed.
constexpr std::uint32_t kPnlGangStorage_Messages[] = {msg::kGangRightsNotify, msg::kGangStorHeaderNotify, msg::kGangStorAreaOpen,
                                       msg::kGangStorAreaInit, msg::kGangStorAreaItemUpdate,
                                       msg::kGangStorWithdrawItem};
constexpr std::int32_t kContainer = 21;
constexpr int kFeeBoxFlags = 9; // OK and Cancel

} // namespace

PnlGangStorage_::PnlGangStorage_(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {
    g_pPnlGangStorage = this;
    for (std::uint32_t id : kPnlGangStorage_Messages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlGangStorage_::OnMessage));
}

PnlGangStorage_::~PnlGangStorage_() {
    for (std::uint32_t id : kPnlGangStorage_Messages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only if it still points here, so destroying an old panel does not drop a newer one
    // that has already registered itself.
    if (g_pPnlGangStorage == this) g_pPnlGangStorage = nullptr;
}

// Must succeed before OnLayoutLoaded, which uses both areas without a null check to place them and
// to collect their slots.
bool PnlGangStorage_::OnLayoutCreate() {
    left_ = CreatePanelFromLayout<PnlGangStorageArea>(kAreaLayout, this);
    if (!left_) return false;
    left_->SetSide(ESL_LEFT);
    right_ = CreatePanelFromLayout<PnlGangStorageArea>(kAreaLayout, this);
    if (!right_) return false;
    right_->SetSide(ESL_RIGHT);
    return true;
}

bool PnlGangStorage_::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblCount, "DlgGangStorage_Stor_LblCount", kPnlGangStorage_File);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pBnkLeftPlaceHolder, "DlgGangStorage_Stor_BnkLeftPlaceHolder", kPnlGangStorage_File);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pBnkRightPlaceHolder, "DlgGangStorage_Stor_BnkRightPlaceHolder", kPnlGangStorage_File);
    // The pattern and the range 0 to 6 give the names DlgGangStorage_Stor_Rad0 to
    // DlgGangStorage_Stor_Rad6. The number in the name is the page index that GetPage returns.
    CHUDWindow* radios[kPages] = {};
    if (!LoadControlArray(this, radios, "DlgGangStorage_Stor_Rad%d", 0, kPages - 1)) return false;
    for (int i = 0; i < kPages; ++i) {
        radios_[i] = dynamic_cast<CHUDRadioButton*>(radios[i]);
        if (!radios_[i]) return false;
        radios_[i]->BindNativeEvent(this, HUDEvent::Checked, &PnlGangStorage_::OnPageChecked);
    }
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOpen[ESL_LEFT], "DlgGangStorage_Stor_BtnOpenLeft", kPnlGangStorage_File);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOpen[ESL_RIGHT], "DlgGangStorage_Stor_BtnOpenRight", kPnlGangStorage_File);
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrmBg, "DlgGangStorage_Stor_Frm", kPnlGangStorage_File);
    m_ui.m_pBtnOpen[ESL_LEFT]->BindNativeEvent(this, HUDEvent::Click, &PnlGangStorage_::OnOpenLeft);
    m_ui.m_pBtnOpen[ESL_RIGHT]->BindNativeEvent(this, HUDEvent::Click, &PnlGangStorage_::OnOpenRight);
    // Sent behind its siblings so that the background frame does not cover the areas and buttons.
    SendChildToBack(m_ui.m_pFrmBg);
    // The placeholders only mark where the areas go. Their position is copied, not their size.
    left_->SetPos(m_ui.m_pBnkLeftPlaceHolder->GetPos());
    right_->SetPos(m_ui.m_pBnkRightPlaceHolder->GetPos());
    // Both areas share one flat array, so ClearSlotSelection can walk it in one loop. Slot 3 of
    // the left area is entry 3, and slot 3 of the right area is entry 38.
    for (int i = 0; i < kAreaSlots; ++i) {
        slots_[i] = left_->GetSlot(i);
        slots_[kAreaSlots + i] = right_->GetSlot(i);
    }
    return true;
}

void PnlGangStorage_::OnShow() {
    UpdatePageRadios();
}

// ---------------------------------------------------------------------------------------------------
// Pages

int PnlGangStorage_::GetPage() const {
    for (int i = 0; i < kPages; ++i)
        if (radios_[i] && radios_[i]->GetCheck()) return i;
    return 0;
}

void PnlGangStorage_::SelectPage() {
    if (!left_ || !right_) return;
    const int page = GetPage();
    // The slots are reused from page to page, so the old selection has to go before the new page
    // is shown. An index of -1 means that no slot is selected, which is also how FindDepositSlot
    // reads it.
    ClearSlotSelection();
    SetAreaSelection(-1);
    for (PnlGangStorageArea* area : {left_, right_}) {
        area->SetPage(page);
        area->Refresh();
    }
    UpdateOpenButtons();
    UpdateCount();
}

void PnlGangStorage_::SelectFirstPage() {
    if (radios_[0]) radios_[0]->SetCheck(1);
    // The direct call shows the page whether or not SetCheck raises the Checked event.
    SelectPage();
    UpdatePageRadios();
}

void PnlGangStorage_::OnPageChecked(CHUDEventArgs*) {
    SelectPage();
}

void PnlGangStorage_::UpdatePageRadios() {
    // Without a DAO no page counts as enabled, so all the radios are disabled.
    for (int i = 0; i < kPages; ++i)
        if (radios_[i]) radios_[i]->Enable(g_pGangStorageDAO && g_pGangStorageDAO->IsPageEnabled(i) ? 1 : 0);
}

void PnlGangStorage_::UpdateOpenButtons() {
    if (!m_ui.m_pBtnOpen[0]) return;
    // Both areas start as closed, so without a DAO both open buttons are shown.
    int open[2] = {0, 0};
    if (g_pGangStorageDAO) g_pGangStorageDAO->GetPageAreasOpen(GetPage(), open[0], open[1]);
    for (int side = 0; side < 2; ++side) {
        // The button is visible only while its area is closed. Gang right 1 decides whether it can
        // be clicked, not whether it can be seen.
        m_ui.m_pBtnOpen[side]->Show(open[side] ? 0 : 1);
        m_ui.m_pBtnOpen[side]->Enable(HasGangRight1() ? 1 : 0);
    }
}

// The caption takes the free slots first, then the capacity. With both areas open and holding 10
// and 4 items, capacity is 70 and used is 14, so the numbers are 56 and 70.
void PnlGangStorage_::UpdateCount() {
    if (!m_ui.m_pLblCount) return;
    int capacity = 0, used = 0;
    if (g_pGangStorageDAO) {
        const int page = GetPage();
        int open[2] = {0, 0};
        g_pGangStorageDAO->GetPageAreasOpen(page, open[0], open[1]);
        for (int side = 0; side < 2; ++side) {
            const std::vector<GangStorageItem>* items =
                g_pGangStorageDAO->GetAreaItems(GangStorageAreaKey(page, side));
            // An area counts only when it is open and the DAO has an item list for it. An open
            // area without a list adds nothing to the capacity either.
            if (!open[side] || !items) continue;
            capacity += kAreaSlots;
            used += static_cast<int>(items->size());
        }
    }
    m_ui.m_pLblCount->SetCaption(
        platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_STOR_LBLCOUNT"), capacity - used, capacity));
}

void PnlGangStorage_::OpenArea(int side) {
    const int page = GetPage();
    // Costs are numbered across pages with two areas each: page 0 has 0 and 1, and the right area
    // of page 3 is 3 * 2 + 1 = 7. If there is no cost entry, the click ends without a box or a
    // request.
    const SlotOpenCost2* cost = g_pDataTemplate ? g_pDataTemplate->GetOpenSlotCost(kContainer, page * 2 + side) : nullptr;
    if (!cost) return;
    CHUDString fee;
    FormatMoney(fee, static_cast<std::int64_t>(cost->cost), false, kCurrencyUnknown);
    const std::wstring text = platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE_STOR_AREAOPEN_FEE"), fee);
    // The button stays as it is after the request. It is hidden once an area message arrives and
    // the DAO reports the area as open.
    if (HUDAskConsent(text, CHUDString(), kFeeBoxFlags)) SendGangStorageArea(GangStorageOp::kOpenArea, page, side);
}

void PnlGangStorage_::OnOpenLeft(CHUDEventArgs*) {
    OpenArea(ESL_LEFT);
}

void PnlGangStorage_::OnOpenRight(CHUDEventArgs*) {
    OpenArea(ESL_RIGHT);
}

// ---------------------------------------------------------------------------------------------------
// Deposits and the selection

void PnlGangStorage_::DepositFromBag(const HUDSlot* bagSlot, const HUDSlot* target) {
    if (!bagSlot || !left_ || !right_) return;
    const bool inLeft = left_->HasSlot(target);
    const bool inRight = right_->HasSlot(target);
    if (!inLeft && !inRight) return;
    // At least one area holds the target here. The left one is used only when the right one does
    // not hold it as well.
    const int side = inLeft && !inRight ? ESL_LEFT : ESL_RIGHT;
    SendGangStorageDeposit(GetPage(), side, target->slotIndex, bagSlot->slotIndex);
}

// Prefers the right area when its first free slot is at or after the selected index, and otherwise
// tries the left area first. With selection 5, a free right slot 8 is taken at once. A free right
// slot 2 is used only if the left area is full. The result is null when neither area has a free
// slot.
HUDSlot* PnlGangStorage_::FindDepositSlot() const {
    if (!left_ || !right_) return nullptr;
    HUDSlot* rightFree = right_->FindFreeSlot();
    const int selection = right_->GetSelection();
    if (selection != -1 && rightFree && rightFree->slotIndex >= selection) return rightFree;
    if (HUDSlot* leftFree = left_->FindFreeSlot()) return leftFree;
    return rightFree;
}

// Both areas get the same index, which is why FindDepositSlot needs to ask only the right one.
void PnlGangStorage_::SetAreaSelection(int index) {
    if (left_) left_->SetSelection(index);
    if (right_) right_->SetSelection(index);
}

void PnlGangStorage_::ClearSlotSelection() {
    for (HUDSlot* slot : slots_)
        if (slot) slot->SetSelected(0);
}

// ---------------------------------------------------------------------------------------------------
// Game messages

int PnlGangStorage_::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case msg::kGangStorHeaderNotify:
        case msg::kGangStorAreaOpen:
            // A refused message still counts as handled, but the controls keep their present
            // state.
            if (RefuseCutIntake(messageId, "PnlGangStorage_")) return 1;
            UpdatePageRadios();
            UpdateOpenButtons();
            UpdateCount();
            return 1;
        // Item changes do not affect which areas are open, so only the count is brought up to
        // date.
        case msg::kGangStorAreaInit:
        case msg::kGangStorAreaItemUpdate:
        case msg::kGangStorWithdrawItem:
            UpdateCount();
            return 1;
        case msg::kGangRightsNotify: return 1;
        default: return 0;
    }
}
