// What the HUD keeps of a top-level dialog drawn as one unit (see CHUDChangeStamp): the marks made through
// its windows, what its last walk was drawn from, and where the renderer keeps what that walk submitted.
#pragma once

#include <cstdint>
#include <memory>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDRenderer.h"

struct HUDDrawUnit {
    HUDDrawUnit() : slot(CHUDChangeStamp::AcquireUnitSlot()) {}
    ~HUDDrawUnit() {
        if (CHUDChangeStamp::CurrentUnit() == this) CHUDChangeStamp::EndUnit();
        CHUDChangeStamp::ReleaseUnitSlot(slot);
    }
    HUDDrawUnit(const HUDDrawUnit&) = delete;
    HUDDrawUnit& operator=(const HUDDrawUnit&) = delete;

    std::uint64_t mark = 1; // moved by every mark made through one of the unit's windows
    // The last walk: whether there was one, the unit's mark and the "all" counter before it.
    bool walked = false;
    std::uint64_t walkedMark = 0;
    std::uint64_t walkedAll = 0;
    // A redraw time asked for during the last walk.
    float redrawBy = 0.0f;
    bool redrawSet = false;
    // Once a walk of it asked for the next frame (a draw that does more than draw: game work, a model
    // rendered between frames), its looks change outside the marks: it is walked in every walked frame.
    bool drawsGameWork = false;
    // Whether the last walk drew something at the cursor, and where the cursor was.
    bool usesCursor = false;
    HUD_POSITION cursor;
    CHUDRenderer::UnitRange range;
    std::uint32_t lastWalk = 0; // the number of its last walk (CHUDChangeStamp::CurrentUnitWalk)
    // What the last walk submitted, and a second record for verify mode's walk.
    std::unique_ptr<CHUDRenderer::UnitRecord, void (*)(CHUDRenderer::UnitRecord*)> record =
        CHUDRenderer::MakeUnitRecord();
    std::unique_ptr<CHUDRenderer::UnitRecord, void (*)(CHUDRenderer::UnitRecord*)> spare =
        CHUDRenderer::MakeUnitRecord();
    std::uint32_t slot;
};

// Marks the unit whose walk `unitWalk` (in unit slot `slot`) is still the one on screen, or that is being
// walked again, for a change to something that walk drew (a text block); answers false, marking nothing,
// otherwise.
bool HUDMarkUnitOfWalk(std::uint32_t slot, std::uint32_t unitWalk);
// Whether `unitWalk` is the last walk of the unit in unit slot `slot` (or the one under way).
bool HUDIsLastUnitWalk(std::uint32_t slot, std::uint32_t unitWalk);
