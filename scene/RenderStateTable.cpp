#include "scene/RenderStateTable.h"

namespace {

// 10 screen-pixel transform, 11 fog, 12 solid fill, 13 depth, 14 clip, 15 alpha from the texture,
// 16 alpha blending, 17 colour from the texture, 18 reserved (no state).
const RenderStateSlot kSlots[] = {
    {10, engine::kPrimTransform, 1}, {11, engine::kPrimFog, 1},     {12, engine::kPrimFill, 1},
    {13, engine::kPrimDepth, 1},     {14, engine::kPrimClip, 1},    {15, engine::kPrimAlphaOp, 3},
    {16, engine::kPrimBlend, 1},     {17, engine::kPrimColorOp, 3},
};

} // namespace

const RenderStateSlot* FindRenderStateSlot(std::uint32_t slot) {
    for (const RenderStateSlot& entry : kSlots)
        if (entry.slot == slot) return &entry;
    return nullptr;
}

void ChangeSlotRenderState(engine::ILTDrawPrim& drawPrim, std::uint32_t slot, std::uint32_t value) {
    if (const RenderStateSlot* entry = FindRenderStateSlot(slot))
        drawPrim.ChangeRenderState(entry->state, value ? entry->valueOn : 0);
}
