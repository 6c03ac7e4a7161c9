#include "GuiInterfaces/common/UntitledFrame.h"

#include "hudlib/CHUDRes.h"

namespace {

// The split style of the dialogs' frame whose top row is the plain border.
constexpr int kUntitledFrameStyle = 1009;

} // namespace

void UseUntitledFrame(CHUDDialog* box, const std::wstring& title) {
    if (!box || !title.empty()) return;
    if (const CHUDSplitStyle* frame = CHUDRes_Instance().GetSplitStyle(kUntitledFrameStyle)) box->SetSplitStyle(frame);
}
