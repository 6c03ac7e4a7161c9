/*
 * Places the dialog by subtracting the shown arrow's tip offset from the target, so the tip lands
 * on it. PlaceAt picks the arrow first, while PlaceWithCurrentDirection reuses direction_; both
 * read bankOffsets_, which must hold the tip offsets by then.
 */
#include "GuiInterfaces/guides/GuideArrowDialog.h"

#include "game/richtext/RichDocument.h"
#include "hudlib/HUDManager.h"

GuideArrowDialog::GuideArrowDialog() = default;

GuideArrowDialog::~GuideArrowDialog() = default;

void GuideArrowDialog::PlaceAt(const HUD_POSITION& point) {
    target_ = point;
    ChooseDirectionAndPlace();
}

void GuideArrowDialog::PlaceWithCurrentDirection(const HUD_POSITION& point) {
    const HUD_POSITION& bank = bankOffsets_[direction_];
    SetPos(HUD_POSITION(point.x - bank.x, point.y - bank.y));
    target_ = point;
}

void GuideArrowDialog::ChooseDirectionAndPlace() {
    const HUD_SIZE size = GetSize();
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    // With a screen 800 wide and a dialog 200 wide, x up to 200 takes the left arrow, 201 to 599
    // the middle and 600 upwards the right.
    const int right = screen.width - size.width;
    const bool nearTop = target_.y <= size.height;
    if (target_.x <= size.width)
        direction_ = nearTop ? 0 : 4;
    else if (target_.x < right)
        direction_ = nearTop ? 1 : 5;
    else
        direction_ = nearTop ? 3 : 7;
    for (int i = 0; i < kDirectionCount; ++i)
        if (arrows_[i]) arrows_[i]->Show(i == direction_ ? 1 : 0);
    const HUD_POSITION& bank = bankOffsets_[direction_];
    SetPos(HUD_POSITION(target_.x - bank.x, target_.y - bank.y));
}

void GuideArrowDialog::SetText(const std::string& markup) {
    if (!content_) return;
    content_->Clear();
    content_->AppendMarkup(markup);
}
