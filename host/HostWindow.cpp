#include "host/HostWindow.h"

#include "host/EngineHost.h"

namespace host {

HostWindow::HostWindow(EngineHost& host) : host_(host), proc_(&HostWindow::EngineProc) {}

engine::WindowProc HostWindow::SetWindowProc(engine::WindowProc proc)
{
    engine::WindowProc old = proc_;
    proc_ = proc ? proc : &HostWindow::EngineProc;
    return old;
}

std::intptr_t HostWindow::SendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return proc_(this, message, wParam, lParam);
}

void HostWindow::GetClientSize(std::int32_t* width, std::int32_t* height)
{
    if (width)
        *width = host_.Framebuffer().Width();
    if (height)
        *height = host_.Framebuffer().Height();
}

std::intptr_t HostWindow::EngineProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t,
                                     std::intptr_t)
{
    static_cast<HostWindow*>(window)->engineMessages.push_back(message);
    return 0;
}

}  // namespace host
