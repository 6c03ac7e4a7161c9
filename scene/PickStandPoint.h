// One of a location's stand points at random, as the point a walk to the location ends at.
#pragma once

#include "datalayer/LocationTemplate.h"
#include "engine/LTTypes.h"

// The stand points whose x or z is not 0, in their order, as (x, 0, z); one of them is picked with the
// process-wide generator (rand() mod count). False, and `out` untouched, when the location has none.
bool PickStandPoint(const LocationTemplate& location, engine::LTVector& out);
