// A dialog on the active world screen and a keyboard for the edit box tests: characters and keys sent
// straight to a window, and keys held and let go through the HUD's input, which the engine hooks report
// as down while held. Keys still held are let go at the end.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "HudCtlFixture.h"
#include "hudlib/HUDEntry.h"

class TypingFixture : public HudCtlFixture {
public:
    explicit TypingFixture(const HUD_RECT& dialogRect) : dialogRect_(dialogRect) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HudCtlFixture::SetUp());
        CHUDInput_Instance().SetActiveScreen(2);
        dialog = new CHUDDialog(nullptr, 1, dialogRect_);
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        CHUDEngineHooks hooks = MoreHooks();
        hooks.isKeyDown = [this](int key) { return held.count(key) != 0; };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }
    void TearDown() override {
        for (int key : std::set<int>(held)) Release(key);
        HudCtlFixture::TearDown();
    }
    // Engine hooks a test wants beside the held keys.
    virtual CHUDEngineHooks MoreHooks() { return {}; }

    static void Type(CHUDWindow* w, const std::wstring& text) {
        for (wchar_t c : text) {
            CHUDKeyMsg msg;
            msg.character = static_cast<std::uint16_t>(c);
            w->OnChar(msg);
        }
    }
    static void Key(CHUDWindow* w, int key) {
        CHUDKeyMsg msg;
        msg.virtualKey = key;
        w->OnKeyDown(msg);
    }
    void Hold(int key) {
        held.insert(key);
        HUDOnKeyDown(key, 0);
    }
    void Release(int key) {
        held.erase(key);
        HUDOnKeyUp(key, 0);
    }

    CHUDDialog* dialog = nullptr;
    std::set<int> held;

private:
    HUD_RECT dialogRect_;
};
