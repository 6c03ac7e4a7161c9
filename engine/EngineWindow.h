// The engine's main window as the module reaches it (ILTClient::GetEngineHandle ("HWND")): a
// window procedure that the module may replace (keeping the engine's one to pass messages on), and
// the client area size. Messages carry Windows message numbers and parameters.
#pragma once

#include <cstdint>

namespace engine {

class IEngineWindow;

using WindowProc = std::intptr_t (*)(IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam);

// Message numbers the host sends.
constexpr std::uint32_t kWmSize = 0x0005;
constexpr std::uint32_t kWmActivateApp = 0x001C;
constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmChar = 0x0102;
constexpr std::uint32_t kWmMouseMove = 0x0200;
constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint32_t kWmRButtonDown = 0x0204;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmMouseWheel = 0x020A;

// lParam of mouse messages: x in the low 16 bits, y in the high 16 bits (both signed).
inline std::intptr_t MakePointParam(int x, int y)
{
    return std::intptr_t((std::uint32_t(std::uint16_t(x))) | (std::uint32_t(std::uint16_t(y)) << 16));
}

class IEngineWindow {
public:
    virtual WindowProc GetWindowProc() = 0;
    // Installs proc; answers the one it replaces.
    virtual WindowProc SetWindowProc(WindowProc proc) = 0;
    // Calls the installed procedure.
    virtual std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual void GetClientSize(std::int32_t* width, std::int32_t* height) = 0;

protected:
    ~IEngineWindow() = default;
};

}  // namespace engine
