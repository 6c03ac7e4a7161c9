// The scene's render-state slots 10..18 and the primitive drawer's states they set.
#pragma once

#include <cstdint>

#include "engine/ILTDrawPrim.h"

struct RenderStateSlot {
    std::uint32_t slot;
    std::uint32_t state;   // engine::PrimRenderState
    std::uint32_t valueOn; // the state's value for a slot value of 1 (other values pass through)
};

// Null for a slot without a state.
const RenderStateSlot* FindRenderStateSlot(std::uint32_t slot);
// Sets the state of the slot (nothing for a slot without one).
void ChangeSlotRenderState(engine::ILTDrawPrim& drawPrim, std::uint32_t slot, std::uint32_t value);
