// A guide label that points with an arrow: eight arrow pictures (one per direction, one shown) and eight
// invisible banks of the layout that mark where each direction's arrow tip lies inside the dialog. The
// dialog is placed so that the shown arrow's tip lies on the target point.
#pragma once

#include <string>

#include "GuiInterfaces/guides/GuideLabelDialog.h"

class RichDocument;

class GuideArrowDialog : public GuideLabelDialog {
public:
    static constexpr int kDirectionCount = 8;
    static constexpr int kDefaultDirection = 5;

    GuideArrowDialog();
    ~GuideArrowDialog() override;

    // Target := point; the arrow is chosen by where the point lies on the screen.
    void PlaceAt(const HUD_POSITION& point);
    // Target := point, keeping the arrow shown now.
    void PlaceWithCurrentDirection(const HUD_POSITION& point);
    // The arrow by the target's place: near the top 0, 1 or 3 (left, middle, right), else 4, 5 or 7.
    void ChooseDirectionAndPlace();
    // Replaces the text with the markup (a whole "Content" document).
    void SetText(const std::string& markup);

    int GetDirection() const { return direction_; }
    const HUD_POSITION& GetTarget() const { return target_; }
    CHUDWindow* GetArrow(int direction) const { return arrows_[direction]; }
    RichDocument* GetContent() const { return content_; }

protected:
    CHUDWindow* arrows_[kDirectionCount] = {};
    CHUDWindow* banks_[kDirectionCount] = {};
    HUD_POSITION bankOffsets_[kDirectionCount];
    int direction_ = kDefaultDirection;
    HUD_POSITION target_{200, 200};
    RichDocument* content_ = nullptr;
};
