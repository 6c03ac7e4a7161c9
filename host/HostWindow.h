// The engine's main window in the host: a replaceable window procedure; the engine's own procedure
// records what reaches it and, on a close message, asks the shell whether it may quit (engine event 8)
// and stops the engine when it may.
#pragma once

#include <string>
#include <vector>

#include "engine/EngineWindow.h"

namespace host {

class EngineHost;

class HostWindow : public engine::IEngineWindow {
public:
    explicit HostWindow(EngineHost& host);
    engine::WindowProc GetWindowProc() override { return proc_; }
    engine::WindowProc SetWindowProc(engine::WindowProc proc) override;
    std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void GetClientSize(std::int32_t* width, std::int32_t* height) override;
    void SetTitle(const char* text) override { title = text ? text : ""; }
    void SetCapture() override {
        captured = true;
        ++captureCalls;
    }
    void ReleaseCapture() override {
        captured = false;
        ++releaseCalls;
    }
    bool IsForeground() override { return foreground; }
    void SetForeground() override { foreground = true; }
    std::uint32_t GetStyle() override { return style; }
    std::uint32_t SetStyle(std::uint32_t value) override;
    void FrameChanged() override { ++frameChanges; }
    void GetWorkArea(std::int32_t* width, std::int32_t* height) override;
    void GetFrameMetrics(std::int32_t* frameX, std::int32_t* frameY, std::int32_t* caption) override;
    void SetCursorPos(std::int32_t x, std::int32_t y) override {
        cursorX = x;
        cursorY = y;
    }
    void GetCursorPos(std::int32_t* x, std::int32_t* y) override {
        if (x) *x = cursorX;
        if (y) *y = cursorY;
    }
    void TakeMouseMovement(float* yaw, float* pitch) override;

    // Messages that reached the engine's own procedure.
    std::vector<std::uint32_t> engineMessages;

    // Window state the module sets, and what tests script.
    std::string title;
    bool captured = false;
    int captureCalls = 0;
    int releaseCalls = 0;
    bool foreground = true;
    std::uint32_t style = engine::kWsOverlappedWindow | engine::kWsVisible;
    int frameChanges = 0;
    std::int32_t workWidth = 1920, workHeight = 1040;
    std::int32_t frameX = 4, frameY = 4, captionHeight = 23;
    std::int32_t cursorX = 0, cursorY = 0; // client coordinates: set by SetCursorPos and by mouse input
    float mouseYaw = 0, mousePitch = 0; // taken (and cleared) by TakeMouseMovement

private:
    static std::intptr_t EngineProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam);
    EngineHost& host_;
    engine::WindowProc proc_;
};

} // namespace host
