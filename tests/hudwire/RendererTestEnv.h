// The HUD fixture with the HUD renderer drawing into a recorder: the renderer starts each test
// empty, at depth 1.0, unlocked, with no texture.
#pragma once

#include "common/HudFixture.h"
#include "RecordingDrawPrim.h"
#include "hudlib/HUDRenderer.h"

// A textured quad at (x, y), w by h, its texels from (u, 0) over du by dv.
inline HUDTexQuad TexQuad(int x, int y, int w, int h, float du, float dv, float u = 0.0f) {
    return HUDTexQuad{x, y, w, h, u, 0.0f, du, dv};
}

class RendererTestEnv : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Reset();
        CHUDManager_Instance().AttachDrawPrim(&prim);
    }

    void TearDown() override {
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        Reset();
        HudFixture::TearDown();
    }

    // Flushed into nothing.
    static void Reset() {
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDRenderer& r = CHUDRenderer_Instance();
        r.Flush();
        r.ForgetKeptFrames();
        r.UnlockDepth();
        r.SetDepth(1.0f);
        r.ResetCount();
    }

    static HUDTexQuad Quad(int x, int y, int w, int h) { return TexQuad(x, y, w, h, 1.0f, 1.0f); }

    CHUDRenderer& renderer = CHUDRenderer_Instance();
    RecordingDrawPrim prim;
};
