/*
 * Shows one chat line in a bubble that grows or shrinks with its text. OnInitDialog must run
 * first: it binds the controls and records the gaps around the label and frame, which ShowText
 * then uses to work out the new sizes. Each ShowText restarts one reused timer, and its tick hides
 * the bubble.
 */
#include "GuiInterfaces/team/DlgTeamPop.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/richtext/RichDocument.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"

DlgTeamPop::Sizes DlgTeamPop::sizes_;

namespace {
constexpr const char* kDlgTeamPopFile = "DlgTeamPop";
} // namespace

DlgTeamPop::DlgTeamPop() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgTeamPop::~DlgTeamPop() {
    // The list holds a pointer to the timer, so the timer leaves the list before it is deleted.
    if (hideTimer_) {
        IntervalTimerList::Instance().Remove(hideTimer_);
        delete hideTimer_;
    }
}

int DlgTeamPop::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, frame_, "DlgChat_Party_Frm", kDlgTeamPopFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, picture_, "DlgChat_Party_Pic", kDlgTeamPopFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, label_, "DlgChat_Party_Rbl", kDlgTeamPopFile);
    std::int32_t value = 0;
    if (GetPropDynamic().GetInt("MINTPW", value)) sizes_.minWidth = value;
    if (GetPropDynamic().GetInt("MINTPH", value)) sizes_.minHeight = value;
    if (GetPropDynamic().GetInt("TPW", value)) sizes_.textWidth = value;
    if (GetPropDynamic().GetInt("TPH", value)) sizes_.textHeight = value;
    const HUD_SIZE size = GetSize();
    // Gap from the label's right edge to the dialog's: width 220, label at x 12 and 194 wide,
    // gives 14.
    labelRightMargin_ = size.width - label_->GetPos().x - label_->GetSize().width;
    labelBottomMargin_ = size.height - label_->GetPos().y - label_->GetSize().height;
    frameRightMargin_ = size.width - frame_->GetPos().x - frame_->GetSize().width;
    frameBottomMargin_ = size.height - frame_->GetPos().y - frame_->GetSize().height;
    return 1;
}

bool DlgTeamPop::ShowText(const std::string& markup, std::uint32_t durationMs) {
    if (!label_ || !frame_) return false;
    label_->Clear();
    // An earlier call may have shrunk the label to its text, so it starts again from the full text
    // size.
    label_->SetSize(HUD_SIZE(sizes_.textWidth, sizes_.textHeight));
    if (!label_->AppendMarkup(markup)) return false;
    label_->UpdateContentSize();
    const HUD_SIZE content = label_->GetContentSize();
    label_->SetSize(HUD_SIZE(content.width, std::min(content.height, sizes_.textHeight)));
    const HUD_SIZE labelSize = label_->GetSize();
    // With label x 12, right margin 14 and text 60 wide, the bubble is 86 wide; minWidth wins only
    // when larger.
    const HUD_SIZE bubble(std::max(sizes_.minWidth, label_->GetPos().x + labelRightMargin_ + labelSize.width),
                          std::max(sizes_.minHeight, label_->GetPos().y + labelBottomMargin_ + labelSize.height));
    SetSize(bubble);
    frame_->SetSize(HUD_SIZE(bubble.width - frame_->GetPos().x - frameRightMargin_,
                             bubble.height - frame_->GetPos().y - frameBottomMargin_));
    if (!hideTimer_) {
        hideTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgTeamPop::OnHideTimer), durationMs);
        IntervalTimerList::Instance().Add(hideTimer_);
    }
    // A reused timer still has the last duration.
    hideTimer_->SetPeriod(durationMs);
    hideTimer_->Start(true);
    Show(1);
    return true;
}

void DlgTeamPop::HideBubble() {
    if (hideTimer_) hideTimer_->Stop();
    Show(0);
}

void DlgTeamPop::OnHideTimer(IntervalTimer*) {
    Show(0);
}
