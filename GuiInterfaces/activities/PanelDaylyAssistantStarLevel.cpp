/*
 * Drives a small panel that shows two star ratings, or a medal in place of their captions.
 * OnLayoutLoaded finds the controls and hides the stars and the medal; the setters then switch
 * sprites on and off. The setters check their pointers, so calling them before the layout is
 * loaded does no harm.
 */
#include "GuiInterfaces/activities/PanelDaylyAssistantStarLevel.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "platform/Format.h"

namespace {
constexpr const char* kPanelDaylyAssistantStarLevelLogFile = "PanelDaylyAssistantStarLevel";

void LogMissing(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kPanelDaylyAssistantStarLevelLogFile, line).c_str());
}
} // namespace

PanelDaylyAssistantStarLevel::PanelDaylyAssistantStarLevel(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PanelDaylyAssistantStarLevel::OnLayoutLoaded() {
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kStars; ++i) {
            // The ids run on from one row to the next: row 1, star 2 is 30003 + 5 + 2 = 30010. A
            // missing id or a control of another type stops the loading.
            auto* star = dynamic_cast<CHUDPicture*>(FindWindowByID(kFirstStarId + row * kStars + i));
            if (!star) {
                LogMissing("pSlot", __LINE__);
                return false;
            }
            star->SetSprite(kStarSprite);
            star->SetSpriteLoop(1);
            star->ShowSprite(0);
            stars_[row][i] = star;
        }
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, medal_, "DlgGuideDaily_Level_Pic10", kPanelDaylyAssistantStarLevelLogFile);
    medal_->Show(0);
    medal_->SetSprite(kMedalSprite);
    medal_->SetSpriteLoop(1);
    medal_->ShowSprite(0);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, lblExp_, "DlgGuideDaily_Level_LblExp", kPanelDaylyAssistantStarLevelLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, lblItem_, "DlgGuideDaily_Level_LblItem", kPanelDaylyAssistantStarLevelLogFile);
    return true;
}

// Returns the clamped number, which the callers store: 7 lights all five stars and is kept as 5,
// while -1 lights none and is kept as 0. With 3, indexes 0 to 2 show.
int PanelDaylyAssistantStarLevel::ShowStars(CHUDPicture* const (&row)[kStars], int n) {
    n = std::clamp(n, 0, kStars);
    for (int i = 0; i < kStars; ++i)
        if (row[i]) row[i]->ShowSprite(i < n ? 1 : 0);
    return n;
}

void PanelDaylyAssistantStarLevel::SetExpStars(int n) {
    expStars_ = ShowStars(stars_[0], n);
}

void PanelDaylyAssistantStarLevel::SetItemStars(int n) {
    itemStars_ = ShowStars(stars_[1], n);
}

void PanelDaylyAssistantStarLevel::SetMedal(int styleId) {
    if (!medal_) return;
    medal_->SetBGStyle(CHUDRes_Instance().GetBGStyle(styleId));
    // Reduced to 0 or 1 so that 1 - on gives the captions the opposite state. The star rows are
    // not touched.
    const int on = styleId != 0 ? 1 : 0;
    medal_->Show(on);
    medal_->ShowSprite(on);
    if (lblExp_) lblExp_->Show(1 - on);
    if (lblItem_) lblItem_->Show(1 - on);
}
