// What every dialog about one order of the gold trade shares (taking a market order, placing an order of
// the player's own, withdrawing or collecting one): the OK and Cancel buttons, Enter and Escape, and the
// text of the confirmation box.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;

namespace engine {
class MessageReader;
}

class GoldTradeOrderDialog : public CHUDDialog {
public:
    // Dialog results: hidden by Cancel, by Escape.
    static constexpr int kResultCancel = 0;
    static constexpr int kResultEscape = 3;
    static constexpr std::uint32_t kMsgLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT

    ~GoldTradeOrderDialog() override;

    virtual void OnOk() = 0;
    CHUDButton* GetOkButton() const { return m_pBtnOK; }
    // A logout (4) closes the dialog: the order and what was typed into it belong to the character that
    // opened it (showing it again starts empty).
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

protected:
    GoldTradeOrderDialog();

    // Binds "<prefix>BtnOK" (OnOk) and "<prefix>BtnCancel" (hides with kResultCancel); false when one is
    // missing (logged against logFile).
    bool BindOkCancel(const std::string& prefix, const char* logFile);
    // Enter (OnOk when okAllowed) and Escape (hides with kResultEscape); true when the key was one of them.
    bool HandleOkCancelKeys(CHUDKeyMsg& msg, bool okAllowed);
    // The confirmation text of textKey: the unit price, the gold of the hands and the total.
    static CHUDString ConfirmText(const char* textKey, std::int64_t unitPrice, std::int32_t hands,
                                  std::int64_t total);

    CHUDButton* m_pBtnOK = nullptr;
    CHUDButton* m_pBtnCancel = nullptr;
};
