// Where a shared look was drawn: a thing that several windows draw, perhaps in several dialogs (an item or
// spell on a slot, shown in the bag and on the shortcut bar at once), notes each draw, and a change to it
// marks the dialogs whose walk on screen drew it, and only those. Its text blocks and sprites mark through
// it (CHUDTextBlock::SetMarkOwner, CHUDSprite::SetMarkOwner).
//
// A dialog walked again without drawing it no longer shows it and is not marked. Drawn outside a dialog's
// walk (a dragged icon, a tooltip) in the frame on screen, or in more dialogs than it keeps, a change marks
// every dialog. Never drawn, a change marks nothing (it is on no screen), except during a dialog's walk,
// which then is that dialog's.
#pragma once

#include <cstdint>

class CHUDDrawPlaces {
public:
    // Called by the look's draw.
    void Drawn();
    // Marks the dialogs that show the look.
    void MarkChanged() const;
    // Forgets every place (the look is made anew).
    void Clear() { *this = CHUDDrawPlaces(); }

private:
    static constexpr int kPlaces = 4;
    struct Place {
        std::uint32_t slot = 0;
        std::uint32_t unitWalk = 0; // 0: unused
    };
    Place places_[kPlaces];
    // The frame walk in which it was last drawn outside a dialog's walk, or in one dialog too many.
    std::uint32_t everywhereWalk_ = 0;
};
