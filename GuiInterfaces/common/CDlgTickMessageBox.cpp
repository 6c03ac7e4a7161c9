/*
 * Runs a modal count-down box: ShowTickMessageBox loads the layout, sets the texts and the count,
 * then runs the box until it ends. Update takes elapsed seconds off the remaining count and either
 * rebuilds the label or ends the box through OnOK, while the button ends it through OnCancel. The
 * format has to be set before the count, since SetCount builds the label text at once.
 */
#include "GuiInterfaces/common/CDlgTickMessageBox.h"

#include <cmath>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ModalDialogRun.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/common/UntitledFrame.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"

namespace {
constexpr int kAllUnits = 4;
}

CDlgTickMessageBox::CDlgTickMessageBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

CDlgTickMessageBox::~CDlgTickMessageBox() = default;

int CDlgTickMessageBox::OnInitDialog() {
    label_ = BindDialogControl<CHUDLabel>(this, "TickMessageBox_LblMessage", nullptr, __FILE__, __LINE__);
    button_ = BindDialogControl<CHUDButton>(this, "TickMessageBox_Cancel", nullptr, __FILE__, __LINE__);
    if (!label_ || !button_) return 0;
    button_->BindNativeEvent(this, HUDEvent::Click, &CDlgTickMessageBox::OnButton);
    return 1;
}

void CDlgTickMessageBox::Close(CDlgTickMessageBox* box) {
    if (box) box->OnOK();
}

void CDlgTickMessageBox::SetButtonText(const CHUDString& text) {
    button_->SetCaption(text);
}

void CDlgTickMessageBox::SetCount(std::int32_t seconds) {
    remaining_ = seconds;
    ShowCount();
    lastUpdate_ = CHUDManager_Instance().GetTime();
}

void CDlgTickMessageBox::ShowCount() {
    label_->SetCaption(platform::FormatWide(format_, FormatDurationLargest(remaining_, kAllUnits)));
}

void CDlgTickMessageBox::Update() {
    // A skipped update leaves lastUpdate_ alone, so the missed time comes off in one step at the
    // next update that gets through: after 10 hidden seconds, about 10 are subtracted.
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    const float now = CHUDManager_Instance().GetTime();
    const float passed = now - lastUpdate_;
    if (!(passed > 1.0f)) return;
    lastUpdate_ = now;
    // Rounds to the nearest second: 1.02 passed seconds take off 1, and 2.6 take off 3. A long gap
    // can carry the count below zero, which is why the test below is <= 0.
    remaining_ -= static_cast<std::int32_t>(std::lround(passed));
    if (remaining_ <= 0)
        OnOK();
    else
        ShowCount();
}

void CDlgTickMessageBox::OnButton(CHUDEventArgs*) {
    OnCancel();
}

int ShowTickMessageBox(std::int32_t seconds, const CHUDString& caption, const CHUDString& format,
                       const CHUDString& buttonText, const HUDModalOut<CDlgTickMessageBox>& outBox) {
    // Cleared first, so that each early return leaves the caller with a null box.
    outBox.Set(nullptr);
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    auto* box = new CDlgTickMessageBox();
    if (!CHUDWidgetFactory_Instance().LoadUi(box, "DlgTickMessageBox.xml")) {
        CHUDManager_Instance().ConsolePrint("ERROR on CDlgTickMessageBox AttachDialog DlgTickMessageBox.xml");
        delete box;
        return 0;
    }
    box->SetCaption(caption);
    UseUntitledFrame(box, caption);
    box->SetFormat(format);
    box->SetButtonText(buttonText);
    box->SetCount(seconds);
    return RunModalDialog(screen, box, outBox, [](CDlgTickMessageBox& shown) { return shown.GetResult(); });
}
