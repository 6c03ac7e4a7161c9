// A change a draw makes before drawing what it changes (a countdown's text when its second turns): the walk
// under way draws it, so it need not walk the dialog again in the next frame. Marks of the unit being walked
// made while the scope lives are taken as drawn, unless the unit had been marked otherwise during this walk
// before; a mark that walks every unit still counts, and the stamp moves as usual (the next frame is walked
// and takes the unit's submissions as kept).
#pragma once

#include <cstdint>

class HUDDrawnChangeScope {
public:
    HUDDrawnChangeScope();
    ~HUDDrawnChangeScope();
    HUDDrawnChangeScope(const HUDDrawnChangeScope&) = delete;
    HUDDrawnChangeScope& operator=(const HUDDrawnChangeScope&) = delete;

private:
    std::uint64_t all_ = 0;
    bool unitClean_ = false;
};
