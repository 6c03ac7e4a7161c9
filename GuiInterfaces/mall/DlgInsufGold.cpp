/*
 * Checks whether the player can pay an amount and, if not, shows a prompt offering the fitting way
 * out. CheckMoney picks the texts and a mode, Prompt stores the mode and shows the dialog, and
 * OnOk later acts on it. The dialog is reached through a global pointer set by its constructor, so
 * without an instance the check still answers but no prompt appears.
 */
#include "GuiInterfaces/mall/DlgInsufGold.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/GameData.h"
#include "game/common/VendorConfig.h"
#include "game/common/utlCurrency.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"

DlgInsufGold* g_pDlgInsufGold = nullptr;

namespace {
constexpr const char* kDlgInsufGoldSourceFile = "DlgInsufGold";
}

DlgInsufGold::DlgInsufGold() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgInsufGold = this;
}

DlgInsufGold::~DlgInsufGold() {
    // A later instance may have taken over the pointer, which must then survive this one.
    if (g_pDlgInsufGold == this) g_pDlgInsufGold = nullptr;
}

int DlgInsufGold::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, text_, "DlgConsumptionGuide_Lbl", kDlgInsufGoldSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, picture_, "DlgConsumptionGuide_Pic", kDlgInsufGoldSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, close_, "DlgConsumptionGuide_BtnClose", kDlgInsufGoldSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, ok_, "DlgConsumptionGuide_BtnOK", kDlgInsufGoldSourceFile);
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgInsufGold::OnClose);
    ok_->BindNativeEvent(this, HUDEvent::Click, &DlgInsufGold::OnOk);
    Show(0);
    return 1;
}

bool DlgInsufGold::CheckMoney(std::int32_t coinType, std::uint64_t amount) {
    // Capped before the cast, since a larger unsigned amount would turn negative and pass as
    // affordable.
    const auto need = static_cast<std::int64_t>(amount > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : amount);
    if (coinType <= 0) return true;
    if (coinType == kCurrencyGold || coinType == kCurrencyGoldTicket) {
        // Without currency data the payment is refused with no prompt.
        if (!g_pCurrencyManageSpec) return false;
        if (HasEnoughCurrency(coinType, need)) return true;
        const std::int64_t balance = g_pCurrencyManageSpec->GetExchangeBalance();
        const std::int32_t rate = g_pCurrencyManageSpec->GetExchangeRate();
        // Zero or negative values count as nothing, so the unsigned casts cannot yield a huge sum.
        // Balance 50 at rate 10 covers 500: a price of 400 offers the exchange, 600 the charge
        // page.
        const std::uint64_t exchangeable = balance > 0 && rate > 0 ? static_cast<std::uint64_t>(balance) *
                                                                         static_cast<std::uint64_t>(rate)
                                                                   : 0;
        if (g_pDlgInsufGold) {
            if (exchangeable >= amount)
                g_pDlgInsufGold->Prompt("IDS_MALL_PROMPT_EXCHANGE", "IDS_MALL_PROMPT_BTN_EXCHANGE", kExchange);
            else
                g_pDlgInsufGold->Prompt("IDS_MALL_PROMPT_CHARGE", "IDS_MALL_PROMPT_BTN_CHARGE", kCharge);
        }
        return false;
    }
    if (coinType == kCurrencyScore) {
        // A score shortfall only prompts; the result remains true, unlike for gold.
        if (!HasEnoughCurrency(kCurrencyScore, need) && g_pDlgInsufGold)
            g_pDlgInsufGold->Prompt("IDS_MALL_PROMPT_SCORE", "IDS_OK", kScore);
        return true;
    }
    return true;
}

void DlgInsufGold::Prompt(const char* textKey, const char* okKey, int mode) {
    if (text_) text_->SetCaption(GetHUDString(textKey));
    if (ok_) ok_->SetCaption(GetHUDString(okKey));
    // Read by OnOk when the button is clicked; kScore has no branch there, so OK just closes the
    // prompt.
    mode_ = mode;
    Show(1);
}

void DlgInsufGold::OnOk(CHUDEventArgs*) {
    if (mode_ == kExchange) ShowWorldScreenDialog("DlgCurrencyCharge", true);
    else if (mode_ == kCharge) OpenChargePage();
    Show(0);
}

void DlgInsufGold::OnClose(CHUDEventArgs*) { Show(0); }
