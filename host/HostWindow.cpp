#include "host/HostWindow.h"

#include "host/EngineHost.h"

namespace host {

HostWindow::HostWindow(EngineHost& host) : host_(host), proc_(&HostWindow::EngineProc) {}

engine::WindowProc HostWindow::SetWindowProc(engine::WindowProc proc) {
    engine::WindowProc old = proc_;
    proc_ = proc ? proc : &HostWindow::EngineProc;
    return old;
}

std::intptr_t HostWindow::SendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return proc_(this, message, wParam, lParam);
}

void HostWindow::GetClientSize(std::int32_t* width, std::int32_t* height) {
    if (width) *width = host_.Framebuffer().Width();
    if (height) *height = host_.Framebuffer().Height();
}

std::uint32_t HostWindow::SetStyle(std::uint32_t value) {
    const std::uint32_t old = style;
    style = value;
    return old;
}

void HostWindow::GetWorkArea(std::int32_t* width, std::int32_t* height) {
    if (width) *width = workWidth;
    if (height) *height = workHeight;
}

void HostWindow::GetFrameMetrics(std::int32_t* x, std::int32_t* y, std::int32_t* caption) {
    if (x) *x = frameX;
    if (y) *y = frameY;
    if (caption) *caption = captionHeight;
}

void HostWindow::TakeMouseMovement(float* yaw, float* pitch) {
    if (yaw) *yaw = mouseYaw;
    if (pitch) *pitch = mousePitch;
    mouseYaw = 0;
    mousePitch = 0;
}

std::intptr_t HostWindow::EngineProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t,
                                     std::intptr_t) {
    auto* self = static_cast<HostWindow*>(window);
    self->engineMessages.push_back(message);
    if (message == engine::kWmClose) {
        // A close that the module's procedure passes on ends the run, as the window's end ends the engine,
        // unless the shell, asked first, holds the quit back to ask the player (in the world: the quit
        // reminder, then the logout count-down, after which the shell stops the engine itself).
        if (!self->host_.ShellLetsQuit()) {
            self->host_.Log("The window's close is held back: the shell asks the player first");
            return 0;
        }
        self->host_.Log("The window was closed");
        self->host_.RequestQuit("");
    }
    return 0;
}

} // namespace host
