/*
 * Gives the gold order dialogs their common ways to confirm and to close. Derived classes call
 * BindOkCancel while initialising and HandleOkCancelKeys from their key handler; both lead to the
 * virtual OnOk or hide the dialog with a result. The logout subscription lasts from constructor to
 * destructor, so it also covers a hidden dialog.
 */
#include "GuiInterfaces/trade/GoldTradeOrderDialog.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeMoney.h"
#include "game/trade/GoldTradeRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"

GoldTradeOrderDialog::GoldTradeOrderDialog() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    DataLayer_Instance().Subscribe(kMsgLogout, NewDataLayerMessageHandler(this, &GoldTradeOrderDialog::OnMessage));
}

GoldTradeOrderDialog::~GoldTradeOrderDialog() {
    // The handler was made with this pointer, so it must not stay subscribed after the dialog is
    // gone.
    DataLayer_Instance().Unsubscribe(kMsgLogout, this);
}

int GoldTradeOrderDialog::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgLogout) return 0;
    // A dialog already hidden keeps the result it was closed with.
    if (IsVisible()) {
        SetResult(kResultCancel);
        Show(0);
    }
    return 1;
}

bool GoldTradeOrderDialog::BindOkCancel(const std::string& prefix, const char* logFile) {
    if (!(m_pBtnOK = BindDialogControl<CHUDButton>(this, (prefix + "BtnOK").c_str(), "m_pBtnOK", logFile, __LINE__)))
        return false;
    if (!(m_pBtnCancel =
              BindDialogControl<CHUDButton>(this, (prefix + "BtnCancel").c_str(), "m_pBtnCancel", logFile, __LINE__)))
        return false;
    m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, [this](CHUDEventArgs*) { OnOk(); });
    m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, [this](CHUDEventArgs*) {
        SetResult(kResultCancel);
        Show(0);
    });
    return true;
}

bool GoldTradeOrderDialog::HandleOkCancelKeys(CHUDKeyMsg& msg, bool okAllowed) {
    if (msg.virtualKey == platform::VK_RETURN) {
        if (okAllowed) OnOk();
        // Enter is used up even when OK is not allowed, so the base class does not act on it.
        msg.handledBy = this;
        return true;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        SetResult(kResultEscape);
        Show(0);
        msg.handledBy = this;
        return true;
    }
    return false;
}

// The string behind textKey must take its arguments in this order; the second is hands times
// kGoldPerHand, not the number of hands.
CHUDString GoldTradeOrderDialog::ConfirmText(const char* textKey, std::int64_t unitPrice, std::int32_t hands,
                                             std::int64_t total) {
    return platform::FormatWide(GetHUDString(textKey), GoldTradeMoney(unitPrice, kCurrencyUnknown),
                                GoldTradeMoney(hands * goldtrade::kGoldPerHand, kCurrencyUnknown),
                                GoldTradeMoney(total, kCurrencyUnknown));
}
