/*
 * Frames the market panel with two tabs and a purse display, and applies what goes with the window
 * being open. OnCreate builds the panel, OnInitDialog binds the controls and sets the panel's
 * first visibility, and OnTab keeps it in step with the tabs. OnShow and OnHide are a pair, the
 * second undoing the rule and the shortcut check of the first. Login and logout messages close the
 * window, while a currency notice only prompts a fresh reading of the balances.
 */
#include "GuiInterfaces/trade/DlgGoldTrade.h"

#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trade/PnlMallGoldTrade.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCurrency.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

DlgGoldTrade* g_pDlgGoldTrade = nullptr;

namespace {
constexpr const char* kDlgGoldTradeLogFile = "GuiInterfaces/DlgGoldTrade";
constexpr const char* kPanelLayout = "DlgGoldTrade_PnlGoldTrade.xml";
constexpr std::uint32_t kDlgGoldTradeMessages[] = {DlgGoldTrade::kMsgPlayerLogin, DlgGoldTrade::kMsgPlayerLogout,
                                       DlgGoldTrade::kMsgCurrencyNotify};
} // namespace

DlgGoldTrade::DlgGoldTrade() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGoldTrade = this;
    for (std::uint32_t id : kDlgGoldTradeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGoldTrade::OnMessage));
}

DlgGoldTrade::~DlgGoldTrade() {
    for (std::uint32_t id : kDlgGoldTradeMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGoldTrade == this) g_pDlgGoldTrade = nullptr;
}

// Returns 0 when the panel cannot be built; the other methods test panel_ before they use it.
int DlgGoldTrade::OnCreate() {
    panel_ = CreatePanelFromLayout<PnlMallGoldTrade>(kPanelLayout, this);
    return panel_ ? 1 : 0;
}

int DlgGoldTrade::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadStore, "DlgGoldTrade_RadStore", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadGoldTrade, "DlgGoldTrade_RadGoldTrade", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgGoldTrade_BtnHelp", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgGoldTrade_BtnClose", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblGlod, "DlgGoldTrade_LblGlod", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblGoldTicket, "DlgGoldTrade_LblGoldTicket", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblSilver, "DlgGoldTrade_LblSilver", kDlgGoldTradeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblSilverTicket, "DlgGoldTrade_LblSilverTicket", kDlgGoldTradeLogFile);
    m_pRadStore->BindNativeEvent(this, HUDEvent::Checked, &DlgGoldTrade::OnTab);
    m_pRadGoldTrade->BindNativeEvent(this, HUDEvent::Checked, &DlgGoldTrade::OnTab);
    BindDialogHelp(m_pBtnHelp, m_pBtnHelp);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, [this](CHUDEventArgs*) { Show(0); });
    // The tab handlers were bound only just now, so the panel is matched here to the tab that is
    // already checked.
    if (panel_) panel_->Show(m_pRadGoldTrade->GetCheck() ? 1 : 0);
    return 1;
}

// Serves both tabs: it ignores which one fired and reads the gold-trade button, so checking the
// store tab hides the panel.
void DlgGoldTrade::OnTab(CHUDEventArgs*) {
    if (panel_) panel_->Show(m_pRadGoldTrade->GetCheck() ? 1 : 0);
}

void DlgGoldTrade::OnShow() {
    CHUDDialog::OnShow();
    // Has to be matched by the LeaveRule in OnHide, with the same rule number.
    EnterRule(kRule);
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutFunction, true);
}

void DlgGoldTrade::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(kRule);
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutFunction, false);
    if (panel_) panel_->OnDialogHidden();
}

void DlgGoldTrade::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

int DlgGoldTrade::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // A refused login counts as handled but leaves the window open; logout is not put to this
    // test.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgGoldTrade")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
        case kMsgPlayerLogout:
            // A window already hidden is not hidden again, as OnHide should answer one OnShow.
            if (IsVisible()) Show(0);
            return 1;
        case kMsgCurrencyNotify:
            // The purse shows the data layer's balances: a notice it refused changes nothing here.
            if (RefuseCutIntake(messageId, "DlgGoldTrade")) return 1;
            UpdatePurse();
            return 1;
        default:
            return 0;
    }
}

// Takes the four balances from the currency getters, not from the message. The first label is null
// until OnInitDialog has run, and a notice that comes before then changes nothing.
void DlgGoldTrade::UpdatePurse() {
    if (!m_pLblGlod) return;
    CHUDString money;
    m_pLblGlod->SetCaption(FormatMoney(money, GetGold(), false, kCurrencyUnknown));
    m_pLblGoldTicket->SetCaption(FormatMoney(money, GetGoldTicket(), false, kCurrencyUnknown));
    m_pLblSilver->SetCaption(FormatMoney(money, GetSilver(), false, kCurrencyUnknown));
    m_pLblSilverTicket->SetCaption(FormatMoney(money, GetSilverTicket(), false, kCurrencyUnknown));
}
