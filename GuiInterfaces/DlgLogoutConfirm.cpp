#include "GuiInterfaces/DlgLogoutConfirm.h"

#include "GuiInterfaces/DialogControl.h"
#include "hudlib/HUDTimerLabel.h"

DlgLogoutConfirm::DlgLogoutConfirm() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgLogoutConfirm::~DlgLogoutConfirm() = default;

int DlgLogoutConfirm::OnInitDialog() {
    // The count-down label is optional in this form of the dialog.
    timer_ = BindDialogControl<CHUDTimerLabel>(this, "DlgQuit_LblTime", nullptr, __FILE__, __LINE__);
    return 1;
}

void DlgLogoutConfirm::SetTimeFormats(const CHUDString& counting, const CHUDString& finished) {
    firstFormat_ = counting;
    secondFormat_ = finished;
    if (timer_) {
        timer_->SetTimeFormat(counting);
        timer_->SetCaption(finished);
    }
}

void DlgLogoutConfirm::SetCountdown(std::uint32_t seconds) {
    seconds_ = seconds;
    if (timer_) timer_->SetTime(seconds);
}
