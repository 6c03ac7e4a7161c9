// A direction arrow over the local player pointing at a far target.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

struct ArrowMarker {
    engine::HOBJECT object = engine::kNullObject;
    engine::LTVector target{0, 0, 0};
    std::uint64_t id = 0;
};
