// The HUD manager: the HUD's singleton with the screen size, the HUD folder and the default font name,
// and its door to the engine. The engine services are reached through hooks that the client shell (or a
// test) installs, so the HUD runs headless: the frame pump answers the engine's quit question and, in the
// host, runs one whole nested frame each time it is asked.
#pragma once

#include <functional>
#include <string>

#include "hudlib/HUDGeometry.h"

namespace engine {
class ILTClient;
}

// Engine services the HUD manager forwards to. Any hook may be left empty.
struct CHUDEngineHooks {
    // Runs one nested frame (the engine's quit question); non-zero when the application quits.
    std::function<int()> isQuitRequested;
    std::function<void()> reactivate;            // the engine's reactivation before a nested loop
    std::function<void()> postQuit;              // posts the quit message
    std::function<bool(int)> isKeyDown;          // asynchronous key state of a virtual key
    std::function<void(int)> playSound;          // HUD sound by data-template id
    std::function<bool(int&, int&)> querySurfaceSize;   // the engine's screen surface size
};

class CHUDManager {
public:
    CHUDManager();
    ~CHUDManager();
    CHUDManager(const CHUDManager&) = delete;
    CHUDManager& operator=(const CHUDManager&) = delete;

    int Init(int width, int height, const char* defaultFont);
    void Term();
    bool IsInitialised() const { return initialised_ != 0; }

    // Screen geometry.
    void SetScreenSize(int width, int height);
    const HUD_SIZE& GetScreenSize() const { return screenRect_.size; }
    const HUD_RECT& GetScreenRect() const { return screenRect_; }
    float GetScaleFactor() const { return scale_; }
    void ScalePos(HUD_POSITION& pos) const;
    void ScaleRect(HUD_RECT& rect) const;
    int ScaleValue(int v) const;
    const HUD_SIZE& GetIconSize();

    void SetHUDFolder(const char* path) { hudFolder_ = path ? path : ""; }
    const std::string& GetHUDFolder() const { return hudFolder_; }
    const std::string& GetDefaultFontName() const { return defaultFont_; }

    // Engine services.
    void SetEngineHooks(CHUDEngineHooks hooks);
    // Points the frame pump and the reactivation at the engine's client interface (null detaches them).
    void AttachEngine(engine::ILTClient* client);
    // One nested frame: 0 when the application quits (the quit message is posted), else 1.
    // Without a frame pump no loop can go on: the answer is 0 and nothing is posted.
    int RunFrame();
    void Reactivate();
    bool IsKeyDown(int virtualKey) const;
    void PlaySound(int soundId);
    // The engine's screen surface size; the HUD screen size when the engine gives none.
    HUD_SIZE QuerySurfaceSize() const;

private:
    unsigned char imeOn_ = 0;
    unsigned char initialised_ = 1;
    float scale_ = 1.0f;
    HUD_RECT screenRect_{0, 0, 1024, 768};
    std::string hudFolder_;
    std::string defaultFont_;
    HUD_SIZE iconSize_;
    bool iconSizeBuilt_ = false;
    CHUDEngineHooks hooks_;
};

CHUDManager& CHUDManager_Instance();
