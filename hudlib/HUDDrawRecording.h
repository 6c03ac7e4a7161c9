// What a widget handed to the HUD renderer in one draw, kept so that an unchanged widget hands the same
// submissions over again on its next draw without laying anything out or clipping it (CHUDRenderer::Replay).
// Each submission is kept as it was made, with the texture it was made with: replayed, it takes the same
// depth step and the same place among the buffers as the first time.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDRenderer.h"

std::uint64_t HUDNextRecordingVersion();

class HUDDrawRecording {
public:
    enum class Kind : std::uint8_t { kFillRects, kFrameRects, kQuads, kTextQuads, kSpriteQuads };
    struct Call {
        Kind kind;
        HUDTexture texture; // the quads' texture
        std::uint32_t first; // index into the quads or the rectangles
        std::uint32_t count;
    };

    void Clear() {
        Touch();
        calls.clear();
        quads.clear();
        rects.clear();
        complete = true;
    }
    // Gives the memory back as well.
    void Forget() {
        Touch();
        std::vector<Call>().swap(calls);
        std::vector<HUDTexQuad>().swap(quads);
        std::vector<HUDFillRect>().swap(rects);
        complete = true;
    }
    bool Empty() const { return calls.empty(); }
    // A new version number, unique among all recordings, for each change (the renderer's additions too):
    // a recording of the same version holds the same submissions.
    void Touch() { version = HUDNextRecordingVersion(); }

    std::vector<Call> calls;
    std::vector<HUDTexQuad> quads;
    std::vector<HUDFillRect> rects;
    // False when the draw made a submission that cannot be kept (triangles): it must be drawn afresh.
    bool complete = true;
    std::uint64_t version = 0;
};
