// The logout confirmation read from "DlgQuit.xml": the count-down until the game quits. The system
// menu makes it on first use and sets its caption, its two time formats and its count-down before it
// shows it exclusively. Its own buttons come with the login road.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDTimerLabel;

class DlgLogoutConfirm : public CHUDDialog {
public:
    DlgLogoutConfirm();
    ~DlgLogoutConfirm() override;

    int OnInitDialog() override;

    // The first format counts down, the second is shown when the time is up.
    void SetTimeFormats(const CHUDString& counting, const CHUDString& finished);
    void SetCountdown(std::uint32_t seconds);

    const CHUDString& GetFirstFormat() const { return firstFormat_; }
    const CHUDString& GetSecondFormat() const { return secondFormat_; }
    std::uint32_t GetSeconds() const { return seconds_; }

private:
    CHUDTimerLabel* timer_ = nullptr;
    CHUDString firstFormat_;
    CHUDString secondFormat_;
    std::uint32_t seconds_ = 0;
};
