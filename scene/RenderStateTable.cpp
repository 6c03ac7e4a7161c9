#include "scene/RenderStateTable.h"

namespace {

// 10 transform (1 screen pixels, 2 world units), 11 alpha from the texture, 12 colour from the
// texture, 13 depth, 14 fog, 15 clip, 16 alpha blending, 17 solid fill, 18 reserved (no state).
const RenderStateSlot kSlots[] = {
    {10, engine::kPrimTransform, 1}, {11, engine::kPrimAlphaOp, 3}, {12, engine::kPrimColorOp, 3},
    {13, engine::kPrimDepth, 1},     {14, engine::kPrimFog, 1},     {15, engine::kPrimClip, 1},
    {16, engine::kPrimBlend, 1},     {17, engine::kPrimFill, 1},
};

} // namespace

const RenderStateSlot* FindRenderStateSlot(std::uint32_t slot) {
    for (const RenderStateSlot& entry : kSlots)
        if (entry.slot == slot) return &entry;
    return nullptr;
}

void ChangeSlotRenderState(engine::ILTDrawPrim& drawPrim, std::uint32_t slot, std::uint32_t value) {
    if (const RenderStateSlot* entry = FindRenderStateSlot(slot))
        drawPrim.ChangeRenderState(entry->state, value == 1 ? entry->valueOn : value);
}
