/*
 * Lets the player choose the style of the own stall from a combo box and shows how long the chosen
 * one still lasts. Fill lists the styles held in g_pStallSpec with the style id as each entry's
 * data, and the timer label and the apply step read that id back from the selected entry. Applying
 * asks for consent and then sends the change through DlgStallHost; the combo box itself changes
 * nothing on the stall.
 */
#include "GuiInterfaces/trade/DlgStallHost_Mode.h"

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDItem.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"

DlgStallHost_Mode* g_pDlgStallHost_Mode = nullptr;

namespace {
constexpr int kOkCancel = 9;
constexpr int kTimeUnits = 2;
} // namespace

DlgStallHost_Mode::DlgStallHost_Mode() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgStallHost_Mode = this;
}

DlgStallHost_Mode::~DlgStallHost_Mode() {
    if (g_pDlgStallHost_Mode == this) g_pDlgStallHost_Mode = nullptr;
}

int DlgStallHost_Mode::OnInitDialog() {
    m_pCbx = dynamic_cast<CHUDComboBox*>(FindWindowByName("DlgStallHost_Mode_Cbx"));
    m_pBtn = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStallHost_Mode_Btn"));
    m_pBtn1 = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStallHost_Mode_Btn1"));
    m_pBtnClose = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStallHost_Mode_BtnClose"));
    m_pLblTimer = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgStallHost_Mode_LblTimer"));
    // All five controls are needed; if one is missing or of another type, initialisation fails
    // before any event is bound.
    if (!m_pCbx || !m_pBtn || !m_pBtn1 || !m_pBtnClose || !m_pLblTimer) return 0;
    m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgStallHost_Mode::OnApply);
    m_pBtn1->BindNativeEvent(this, HUDEvent::Click, &DlgStallHost_Mode::OnClose);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgStallHost_Mode::OnClose);
    m_pCbx->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgStallHost_Mode::OnSelect);
    return 1;
}

void DlgStallHost_Mode::Fill() {
    if (!m_pCbx) return;
    // Old entries go first, so filling again makes no duplicates, and a player without styles gets
    // an empty list.
    m_pCbx->DeleteAllItems();
    if (!g_pStallSpec || g_pStallSpec->GetMyStall().StyleCount() == 0) return;
    const std::int32_t current = g_pStallSpec->GetStallStyle();
    CHUDListItem* currentItem = nullptr;
    for (std::int32_t styleId : g_pStallSpec->GetMyStall().styleIds) {
        const StallStyleTemplate* style = g_pDataTemplate ? g_pDataTemplate->GetStallStyleTemplate(styleId) : nullptr;
        // A style without a template has no name to show and is left out. If it is the current
        // one, currentItem stays null.
        if (!style) continue;
        CHUDListItem* item = m_pCbx->InsertItem(hints::Wide(style->name), styleId);
        if (styleId == current) currentItem = item;
    }
    m_pCbx->SelectListItem(currentItem);
    ShowTimeLeft();
}

void DlgStallHost_Mode::ShowTimeLeft() {
    if (!m_pCbx || !m_pLblTimer) return;
    const CHUDListItem* item = m_pCbx->GetSelectedItem();
    // With nothing selected, or an entry whose data is 0, there is no style to time and the label
    // is blanked.
    if (!item || item->GetData() == 0 || !g_pStallSpec) {
        m_pLblTimer->SetCaption(CHUDString());
        return;
    }
    const StallStyleRecord* record = g_pStallSpec->GetStyleRecord(item->GetData());
    // Only a record marked as time-limited shows a remaining time; a missing record is shown as
    // permanent too.
    if (record && record->timeLimited)
        m_pLblTimer->SetCaption(FormatDurationLargest(g_pStallSpec->GetStyleTimeLeft(item->GetData()), kTimeUnits));
    else
        m_pLblTimer->SetCaption(GetHUDString("IDS_DATE_PERMANENT"));
}

void DlgStallHost_Mode::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    // Recomputed on each update while the dialog can be seen, so the remaining time runs down
    // without a new selection.
    ShowTimeLeft();
}

void DlgStallHost_Mode::OnSelect(CHUDEventArgs*) {
    ShowTimeLeft();
}

void DlgStallHost_Mode::OnApply(CHUDEventArgs*) {
    const CHUDListItem* item = m_pCbx ? m_pCbx->GetSelectedItem() : nullptr;
    if (!item) return;
    // Copied before the question is asked: Fill deletes the entries, so the item pointer may no
    // longer be valid when the answer comes.
    const std::int32_t styleId = item->GetData();
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_DLG_STALLHOST_STALLMODE_CONFIM"), item->GetText());
    // Only an explicit OK changes the style; a box that could not be shown refuses.
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(text, CHUDString(), kOkCancel, {&box_, alive});
    // The dialog may have been destroyed while the box was up, so the local token is tested before
    // box_ or any other member is touched.
    if (alive.expired()) return;
    box_ = nullptr;
    if (!agreed) return;
    DlgStallHost::SendChangeStyle(styleId);
    OnOK();
}

void DlgStallHost_Mode::OnClose(CHUDEventArgs*) {
    OnCancel();
}

void DlgStallHost_Mode::OnHide() {
    // Hiding while the question is still up cancels it, so OnApply gets no consent and sends
    // nothing. The member is cleared first so the box cannot be cancelled twice through it.
    if (CHUDDialog* box = box_) {
        box_ = nullptr;
        box->OnCancel();
    }
    CHUDDialog::OnHide();
}
