// The engine's main window in the host: a replaceable window procedure; the engine's own procedure
// records what reaches it.
#pragma once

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

    // Messages that reached the engine's own procedure.
    std::vector<std::uint32_t> engineMessages;

private:
    static std::intptr_t EngineProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam);
    EngineHost& host_;
    engine::WindowProc proc_;
};

}  // namespace host
