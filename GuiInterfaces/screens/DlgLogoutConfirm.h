// The logout confirmation read from "DlgQuit.xml": two count-down labels while the world server logs the
// character out, a button that quits at once and one that cancels the logout. The system menu makes it
// on first use and sets its caption, its two time formats and its count-down before it shows it.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDTimerLabel;

class DlgLogoutConfirm : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgCancelLogout = 99; // INLMSG_WORLD_REQUEST_CANCLE_LOGOUT

    DlgLogoutConfirm();
    ~DlgLogoutConfirm() override;

    int OnInitDialog() override;

    // The time formats of label 1 and label 2.
    void SetTimeFormats(const CHUDString& first, const CHUDString& second);
    // Starts both labels' count-down.
    void StartCountdown(std::uint32_t seconds);

    const CHUDString& GetFirstFormat() const { return firstFormat_; }
    const CHUDString& GetSecondFormat() const { return secondFormat_; }
    std::uint32_t GetSeconds() const { return seconds_; }
    CHUDButton* GetQuitButton() const { return m_ui.m_pBtnQuit; }
    CHUDButton* GetCancelButton() const { return m_ui.m_pBtnCancel; }
    CHUDTimerLabel* GetLabel(int index) const { return index == 0 ? m_ui.m_pLbl1 : index == 1 ? m_ui.m_pLbl2 : nullptr; }

private:
    void OnQuit(CHUDEventArgs*);
    void OnCancelClick(CHUDEventArgs*);

    struct UI {
        CHUDButton* m_pBtnQuit = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
        CHUDTimerLabel* m_pLbl1 = nullptr;
        CHUDTimerLabel* m_pLbl2 = nullptr;
    } m_ui;
    CHUDString firstFormat_;
    CHUDString secondFormat_;
    std::uint32_t seconds_ = 0;
};
