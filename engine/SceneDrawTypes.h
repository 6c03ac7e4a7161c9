// Records of the engine's particle systems (objects of type 6) and callback-drawn objects (type 11).
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

namespace engine {

// One particle of a particle system. The position is relative to the system's object. The engine
// counts the remaining life down from the life it was given; a particle given no life (0 or less)
// lives until it is removed.
struct LTParticle {
    LTVector position;
    LTVector velocity;
    LTVector colour; // 0..255 per channel
    float size = 1.0f;
    float alpha = 1.0f; // 0..1
    float life = 0.0f;      // remaining seconds
    float totalLife = 0.0f; // the seconds it was given
    LTParticle* next = nullptr;
};

// One vertex a draw callback writes: position, colour word (alpha in the top byte, then red, green,
// blue) and texture coordinates.
struct DrawVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t colour = 0;
    float u = 0, v = 0;
};

// One record of the second vertex stream of a lit callback-drawn object: a centre, the colour word and
// the unlit colour as three floats (0..255).
struct LitVertexRecord {
    LTVector centre;
    std::uint32_t colour = 0;
    float r = 0, g = 0, b = 0;
};

// The vertex callback: fills at most capacity vertices (and at most capacity / 3 second-stream
// records when the object is lit) from the vertex numbered firstVertex on, sets *written, and answers
// true when the last vertex was written.
using DrawVertexFn = bool (*)(void* user, DrawVertex* vertices, LitVertexRecord* second, std::uint32_t capacity,
                              std::uint32_t firstVertex, std::uint32_t* written);

// How a callback-drawn object is drawn.
struct DrawCallbackSetup {
    LTVector bounds;             // half-size of the box the vertices stay in, around the object
    const char* texture = "";    // texture name
    std::uint8_t blend = 0;      // blend flag
    std::uint8_t lit = 0;        // write the second stream
    std::uint8_t secondFlag = 0; // second draw flag
    DrawVertexFn fill = nullptr;
    void* user = nullptr;
    std::int32_t fixed[4] = {0, 0, 0, -1}; // the engine's fixed set-up values
};

} // namespace engine
