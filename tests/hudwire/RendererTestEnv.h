// The HUD fixture with the HUD renderer drawing into a recorder: the renderer starts each test
// empty, at depth 1.0, unlocked, with no texture.
#pragma once

#include "common/HudFixture.h"
#include "RecordingDrawPrim.h"
#include "hudlib/HUDRenderer.h"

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

    static HUDTexQuad Quad(int x, int y, int w, int h) {
        HUDTexQuad q;
        q.x = x;
        q.y = y;
        q.width = w;
        q.height = h;
        q.du = 1.0f;
        q.dv = 1.0f;
        return q;
    }

    CHUDRenderer& renderer = CHUDRenderer_Instance();
    RecordingDrawPrim prim;
};
