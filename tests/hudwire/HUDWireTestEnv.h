// The HUD resource tests' temporary client folder and in-memory texture device, plus a HUD manager whose
// engine hooks, draw interface and draw texture start empty, and an empty clipboard.
#pragma once

#include "hudres/HUDResTestEnv.h"

#include "hudlib/HUDManager.h"
#include "platform/Clipboard.h"

class HUDWireTestEnv : public HUDResTestEnv {
protected:
    void SetUp() override {
        HUDResTestEnv::SetUp();
        CHUDManager_Instance().SetEngineHooks(CHUDEngineHooks());
        platform::Clipboard::Instance().Empty();
    }

    void TearDown() override {
        CHUDManager_Instance().SetEngineHooks(CHUDEngineHooks());
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDManager_Instance().SetDrawTexture(0);
        platform::Clipboard::Instance().Empty();
        HUDResTestEnv::TearDown();
    }
};
