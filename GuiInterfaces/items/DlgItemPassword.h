// The item password dialog ("DlgItemPassword.xml"): sets the player's property password the first time
// (mode 1), changes it or asks the server to clear it by force (mode 2), and asks for it before a locked
// item may be unlocked (mode 3). The server's answers open and close it; the three edits keep their text
// only in the password frame, and those 36 bytes are what the request carries.
#pragma once

#include <array>
#include <cstdint>

#include "game/items/HeldItem.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDCharEventArgs;
class CHUDLabel;
class CHUDPicture;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgItemPassword : public CHUDDialog {
public:
    enum Mode : int { kModeSet = 1, kModeChange = 2, kModeCheck = 3 };
    enum Operation : std::int32_t { kOpSet = 1, kOpForceClear = 2, kOpCheck = 3 };
    static constexpr std::uint32_t kMsgPasswordRequest = 770; // INLMSG_OPT_WORTH_LOCK_PWD_REQ
    static constexpr std::uint32_t kMsgPasswordAnswer = 771;  // INLMSG_OPT_WORTH_LOCK_PWD_RES
    static constexpr std::uint32_t kMsgForceRefresh = 1022;
    static constexpr int kPasswordLength = 20;
    static constexpr std::size_t kFrameBytes = 36;
    static constexpr int kForceAttribute = 246; // non-zero: a forced clearing is already under way
    static constexpr std::int32_t kErrorPasswordSet = 19304;

    using Frame = std::array<std::uint8_t, kFrameBytes>;

    DlgItemPassword();
    ~DlgItemPassword() override;
    DlgItemPassword(const DlgItemPassword&) = delete;
    DlgItemPassword& operator=(const DlgItemPassword&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;
    void OnShow() override;
    void Close() override;

    // Nothing in mode 3 once the password was checked; else arranges the dialog for the mode and shows it.
    void Open(int mode);
    // Written by the package dialog when the player picks an item to lock. The item is held until a request
    // goes out, the dialog closes, a lock answer opens nothing, or the player logs out.
    void SetLockItem(const ItemInstanceRecord* item);
    // The package dialog's lock answer: code 3 asks for a new password, code 7 for the current one; any
    // other (or 7 once checked) opens nothing and lets the item go.
    void OnLockAnswer(std::int32_t code);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The characters a password may hold: ASCII letters and digits.
    static bool IsPasswordChar(std::uint16_t c);

    int GetMode() const { return mode_; }
    bool IsUnlocked() const { return unlocked_ != 0; }
    // The item picked for locking while no request took it and no answer let it go.
    const HeldItem& GetLockItem() const { return lockItem_; }
    TZorMessageBox* GetForceBox() const { return forceBox_; }
    CHUDLabel* GetHintLabel() const { return m_ui.m_pLblHint; }
    CHUDEditBox* GetOldEdit() const { return m_ui.m_pEdtOldPassword; }
    CHUDEditBox* GetNewEdit() const { return m_ui.m_pEdtNewPassword; }
    CHUDEditBox* GetConfirmEdit() const { return m_ui.m_pEdtNewPasswordOK; }
    CHUDLabel* GetOldLabel() const { return m_ui.m_pLblOldPassword; }
    CHUDLabel* GetNewLabel() const { return m_ui.m_pLblNewPassword; }
    CHUDLabel* GetConfirmLabel() const { return m_ui.m_pLblNewPasswordOK; }
    CHUDButton* GetOkButton() const { return m_ui.m_pBtnOK; }
    CHUDButton* GetCancelButton() const { return m_ui.m_pBtnCancel; }
    CHUDButton* GetForceButton() const { return m_ui.m_pBtnForce; }

    // The OK button's work: checks the visible edits, then sends the request of the mode.
    void OnOk();

private:
    struct Controls {
        CHUDPicture* m_pPic = nullptr;
        CHUDButton* m_pCloseBtn = nullptr;
        CHUDLabel* m_pLblHint = nullptr;
        CHUDLabel* m_pLblOldPassword = nullptr;
        CHUDLabel* m_pLblNewPassword = nullptr;
        CHUDLabel* m_pLblNewPasswordOK = nullptr;
        CHUDEditBox* m_pEdtOldPassword = nullptr;
        CHUDEditBox* m_pEdtNewPassword = nullptr;
        CHUDEditBox* m_pEdtNewPasswordOK = nullptr;
        CHUDButton* m_pBtnOK = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
        CHUDButton* m_pBtnForce = nullptr;
    };
    // The layout's own places, taken the first time the dialog is arranged.
    struct Places {
        HUD_POSITION oldLabel, oldEdit, newLabel, newEdit, confirmLabel, confirmEdit, ok, cancel, force, hint;
        bool taken = false;
        bool hintTaken = false;
    };

    int BindControls();
    void Arrange();
    void MoveFocus();
    void ClearEdits();
    void UpdateForceButton();
    void Send(std::int32_t operation, const Frame& first, const Frame& second, std::int32_t container,
              std::int32_t slot);
    void OnAnswer(std::int32_t code);
    void OnLogout();
    void OnOkClick(CHUDEventArgs*);
    void OnCloseClick(CHUDEventArgs*);
    void OnForceClick(CHUDEventArgs*);
    void OnPasswordChar(CHUDCharEventArgs* args);
    void OnForceConfirmed(TZorMessageBox* box);
    void OnForceBoxClosed(TZorMessageBox* box);

    Controls m_ui;
    Places places_;
    int mode_ = kModeSet;
    HeldItem lockItem_;
    std::int32_t unlocked_ = 0;
    HUDWindowRef<TZorMessageBox> forceBox_;
};

// Null while the dialog does not exist.
extern DlgItemPassword* g_pDlgItemPassword;
