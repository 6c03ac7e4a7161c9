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
constexpr std::uint32_t kWmClose = 0x0010;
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
constexpr std::uint32_t kWmActivate = 0x0006;
constexpr std::uint32_t kWmDisplayChange = 0x007E;
constexpr std::uint32_t kWmSysKeyDown = 0x0104;
constexpr std::uint32_t kWmSysKeyUp = 0x0105;
constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
constexpr std::uint32_t kWmMButtonDown = 0x0207;
constexpr std::uint32_t kWmMButtonUp = 0x0208;

// wParam of kWmSize when the window was minimised.
constexpr std::uintptr_t kSizeMinimized = 1;

// Window style bits (GWL_STYLE).
constexpr std::uint32_t kWsPopup = 0x80000000u;
constexpr std::uint32_t kWsVisible = 0x10000000u;
constexpr std::uint32_t kWsOverlappedWindow = 0x00CF0000u;

// lParam of mouse messages: x in the low 16 bits, y in the high 16 bits (both signed).
inline std::intptr_t MakePointParam(int x, int y) {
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

    // Title, mouse capture, foreground and style of the window; the desktop's work area and the
    // sizes of the window frame and caption; the cursor position and the mouse movement since the
    // last read (yaw and pitch). The defaults are those of a window that does nothing.
    virtual void SetTitle(const char* text) {}
    virtual void SetCapture() {}
    virtual void ReleaseCapture() {}
    virtual bool IsForeground() { return true; }
    virtual void SetForeground() {}
    virtual std::uint32_t GetStyle() { return kWsOverlappedWindow | kWsVisible; }
    // Answers the previous style.
    virtual std::uint32_t SetStyle(std::uint32_t style) { return GetStyle(); }
    // The frame was changed (position, size and z-order kept).
    virtual void FrameChanged() {}
    virtual void GetWorkArea(std::int32_t* width, std::int32_t* height) { GetClientSize(width, height); }
    virtual void GetFrameMetrics(std::int32_t* frameX, std::int32_t* frameY, std::int32_t* caption) {
        if (frameX) *frameX = 0;
        if (frameY) *frameY = 0;
        if (caption) *caption = 0;
    }
    virtual void SetCursorPos(std::int32_t x, std::int32_t y) {}
    // The system cursor in the window's client coordinates.
    virtual void GetCursorPos(std::int32_t* x, std::int32_t* y) {
        if (x) *x = 0;
        if (y) *y = 0;
    }
    virtual void TakeMouseMovement(float* yaw, float* pitch) {
        if (yaw) *yaw = 0;
        if (pitch) *pitch = 0;
    }

protected:
    ~IEngineWindow() = default;
};

} // namespace engine
