// The system menu of the world screen: help, settings, key settings, return to character selection,
// quit, back to the game, the item lock and two short tips. It also drives the leave sequence with the
// server for both ways of leaving: the guide manager is told and the server's answer awaited (12 s), the
// quit reminders ask the player and call RequestLeave, the server counts down (a count-down box for a
// return, the logout confirmation for a quit) and confirms, and the menu then asks for the character
// list or stops the engine.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

class CDlgTickMessageBox;
class CHUDButton;
class CHUDLabel;
class DlgLogoutConfirm;
class IntervalTimer;
class RichDocument;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgSystem : public CHUDDialog {
public:
    static constexpr std::int32_t kRule = 1021;
    static constexpr std::uint32_t kWaitMs = 12000;
    static constexpr int kLeaveReturn = 0;
    static constexpr int kLeaveQuit = 1;

    // Becomes the module-wide instance.
    DlgSystem();
    ~DlgSystem() override;
    DlgSystem(const DlgSystem&) = delete;
    DlgSystem& operator=(const DlgSystem&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnShow() override;
    void OnHide() override;

    // The quit reminders call it when the player confirms: closes the menu, records the leave mode and
    // asks the server to log out (98).
    void RequestLeave(bool quit);
    // Closes the logout confirmation and ends a running return count-down (as if it had run out).
    void CloseLeaveDialogs();
    // The box shown when the server did not answer a leave request in time; null when none.
    TZorMessageBox* GetTimeoutBox() const { return timeoutBox_; }
    // True while the logout confirmation or the return count-down box is visible.
    bool IsLeaving() const;
    // The engine's quit question: runs the quit button's checks and answers true when they held the
    // quit back (a leave or reminder dialog is visible, or the guide manager was told and the wait
    // started); false lets the engine quit at once.
    bool CheckQuit(int notify);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    int GetLeaveMode() const { return leaveMode_; }
    bool IsLoggedIn() const { return loggedIn_ != 0; }
    CDlgTickMessageBox* GetReturnBox() const { return returnBox_; }
    DlgLogoutConfirm* GetLogoutConfirm() const { return logoutConfirm_; }
    IntervalTimer* GetWaitTimer() const { return waitTimer_; }
    RichDocument* GetTips() const { return tips_; }

private:
    // The leave buttons' checks and, when they pass, the guide manager told and the wait started; true
    // when the leave is held back by the menu (a dialog of the sequence is visible or the wait runs).
    bool RunLeaveSteps(int choice);
    void CloseMenu();
    void RebuildTips();
    void SwitchToCharacterSelection();
    void OnLogoutNotify(std::int32_t seconds);
    void OnWaitTimeout(IntervalTimer* timer);
    void OnTimeoutOk(TZorMessageBox* box);
    void OnTimeoutBoxClosed(TZorMessageBox* box);
    void OnHelp(CHUDEventArgs*);
    void OnSystemSettings(CHUDEventArgs*);
    void OnCloseButton(CHUDEventArgs*);
    void OnChooseCharacter(CHUDEventArgs*);
    void OnQuit(CHUDEventArgs*);
    void OnItemLock(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnSystemSet = nullptr;
        CHUDButton* m_pBtnKeySet = nullptr;
        CHUDButton* m_pBtnChooseChar = nullptr;
        CHUDButton* m_pBtnQuit = nullptr;
        CHUDButton* m_pBtnReturn = nullptr;
        CHUDButton* m_pBtnItemLock = nullptr;
        CHUDLabel* m_pLblTipActivity = nullptr;
        RichDocument* m_pRbl = nullptr;
    } m_ui;
    RichDocument* tips_ = nullptr;
    std::int32_t leaveMode_ = kLeaveReturn;
    CDlgTickMessageBox* returnBox_ = nullptr;
    std::uint8_t loggedIn_ = 0;
    DlgLogoutConfirm* logoutConfirm_ = nullptr;
    IntervalTimer* waitTimer_ = nullptr;
    HUDWindowRef<TZorMessageBox> timeoutBox_;
};

// Null until the dialog is created.
extern DlgSystem* g_pDlgSystem;
