#include "hudlib/HUDDrawPlaces.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawUnit.h"

void CHUDDrawPlaces::Drawn() {
    const std::uint32_t unitWalk = CHUDChangeStamp::CurrentUnitWalk();
    if (!CHUDChangeStamp::CurrentUnit() || unitWalk == 0) {
        everywhereWalk_ = CHUDChangeStamp::GetWalk();
        return;
    }
    const std::uint32_t slot = CHUDChangeStamp::CurrentSlot();
    Place* free = nullptr;
    for (Place& place : places_) {
        if (place.unitWalk != 0 && place.slot == slot) {
            place.unitWalk = unitWalk;
            return;
        }
        // A place whose dialog was walked since without drawing it (or went away) is free again.
        if (!free && (place.unitWalk == 0 || !HUDIsLastUnitWalk(place.slot, place.unitWalk))) free = &place;
    }
    if (free) {
        free->slot = slot;
        free->unitWalk = unitWalk;
    } else {
        everywhereWalk_ = CHUDChangeStamp::GetWalk();
    }
}

void CHUDDrawPlaces::MarkChanged() const {
    if (everywhereWalk_ != 0 && everywhereWalk_ == CHUDChangeStamp::GetWalk()) {
        HUDMarkChanged();
        return;
    }
    bool marked = false;
    for (const Place& place : places_)
        if (place.unitWalk != 0 && HUDMarkUnitOfWalk(place.slot, place.unitWalk)) marked = true;
    // Changed during a dialog's walk before that walk drew it.
    HUDDrawUnit* unit = CHUDChangeStamp::CurrentUnit();
    if (!marked && unit) unit->mark = CHUDChangeStamp::MarkUnit();
}
