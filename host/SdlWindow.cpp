#include "host/SdlWindow.h"

#include <thread>
#include <vector>

#include "engine/EngineWindow.h"
#include "host/EngineHost.h"
#include "host/HostWindow.h"
#include "host/SdlKeyMap.h"
#include "host/SdlLibrary.h"
#include "platform/Encoding.h"

namespace host {

namespace {

constexpr int kDefaultRefreshRate = 60;
constexpr int kWheelDelta = 120; // one notch of the wheel

std::uint32_t ButtonMessage(std::uint8_t button, bool down, std::uint8_t clicks) {
    // The platform reports the second press of a double click as a double click instead of a press.
    const bool dbl = down && clicks >= 2 && clicks % 2 == 0;
    switch (button) {
        case SDL_BUTTON_LEFT:
            return !down ? engine::kWmLButtonUp : dbl ? engine::kWmLButtonDblClk : engine::kWmLButtonDown;
        case SDL_BUTTON_RIGHT:
            return !down ? engine::kWmRButtonUp : dbl ? engine::kWmRButtonDblClk : engine::kWmRButtonDown;
        case SDL_BUTTON_MIDDLE:
            return down ? engine::kWmMButtonDown : engine::kWmMButtonUp;
        default:
            return 0;
    }
}

} // namespace

SdlWindow::SdlWindow(EngineHost& host) : host_(host) {}

SdlWindow::~SdlWindow() {
    if (window_) sdl_->DestroyWindow(window_);
    if (videoStarted_) sdl_->Quit();
}

bool SdlWindow::Open() {
    sdl_ = SdlLibrary::Get(&error_);
    if (!sdl_) {
        error_ = "no window library to open a window with (" + error_ + ")";
        return false;
    }
    // The framebuffer goes to the window as it is: no graphics library is set up to carry it.
    sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    videoStarted_ = true; // SDL_Quit also undoes a failed start
    if (sdl_->Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display to open a window on (") + sdl_->GetError() + ")";
        return false;
    }
    // SDL falls back on drivers that show nothing; those only when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = sdl_->GetCurrentVideoDriver();
    const char* asked = sdl_->GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
        error_ = "no display to open a window on (DISPLAY is not set, or its server cannot be reached)";
        return false;
    }
    const int width = host_.Framebuffer().Width(), height = host_.Framebuffer().Height();
    window_ = sdl_->CreateWindow("zorhost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + sdl_->GetError();
        return false;
    }
    SDL_DisplayMode mode;
    if (sdl_->GetCurrentDisplayMode(std::max(0, sdl_->GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
    else
        refreshRate_ = kDefaultRefreshRate;
    if (host_.Options().frameRate > 0) refreshRate_ = host_.Options().frameRate;
    sdl_->StartTextInput();
    nextFrame_ = std::chrono::steady_clock::now();
    host_.Log("Window " + std::to_string(width) + "x" + std::to_string(height) + " on video driver " +
              sdl_->GetCurrentVideoDriver() + ", at most " + std::to_string(refreshRate_) + " frames a second");
    return true;
}

void SdlWindow::PumpInput() {
    if (!window_) return;
    SDL_Event event;
    while (sdl_->PollEvent(&event)) Handle(event);
}

void SdlWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing asks the window procedure, as the platform's close does: the shell's hook sees it
            // first, and what it passes on reaches the engine, which then stops.
            host_.Window().SendMessage(engine::kWmClose, 0, 0);
            break;
        case SDL_MOUSEMOTION:
            host_.Mouse(engine::kWmMouseMove, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::uint32_t message =
                ButtonMessage(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks);
            if (message) host_.Mouse(message, event.button.x, event.button.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            const int delta = std::max(-32768, std::min(32767, notches * kWheelDelta));
            host_.Mouse(engine::kWmMouseWheel, event.wheel.mouseX, event.wheel.mouseY, delta);
            break;
        }
        case SDL_KEYDOWN: {
            const std::uint32_t key = SdlKeyMap::VirtualKey(event.key.keysym);
            if (!key) break;
            host_.KeyDown(key);
            if (const std::uint32_t c = SdlKeyMap::ControlCharacter(key)) host_.Char(c);
            // The key's messages first: the shell skips a command whose key the HUD took (typing in an
            // edit box).
            if (const std::uint32_t command = keyCommands_.CommandOf(key); command && !event.key.repeat) {
                host_.HoldCommand(command, true);
                host_.Command(command, {});
            }
            break;
        }
        case SDL_KEYUP: {
            const std::uint32_t key = SdlKeyMap::VirtualKey(event.key.keysym);
            if (!key) break;
            host_.KeyUp(key);
            if (const std::uint32_t command = keyCommands_.CommandOf(key)) host_.HoldCommand(command, false);
            break;
        }
        case SDL_TEXTINPUT:
            for (const char byte : platform::Utf8ToGbk(event.text.text)) host_.Char(static_cast<unsigned char>(byte));
            break;
        default:
            break;
    }
}

void SdlWindow::Present() {
    if (!window_) return;
    const SoftwareFramebuffer& frame = host_.Framebuffer();
    int width = 0, height = 0;
    sdl_->GetWindowSize(window_, &width, &height);
    if (width != frame.Width() || height != frame.Height()) sdl_->SetWindowSize(window_, frame.Width(), frame.Height());
    const std::string& title = static_cast<HostWindow&>(host_.Window()).title;
    if (title != title_) {
        title_ = title;
        sdl_->SetWindowTitle(window_, platform::GbkToUtf8(title).c_str());
    }
    SDL_Surface* screen = sdl_->GetWindowSurface(window_);
    // The frame last flipped, copied: the module's loading screen may be drawing the next one on its thread.
    int frameWidth = 0, frameHeight = 0;
    frame.PresentedFrame(shown_, frameWidth, frameHeight);
    SDL_Surface* source = sdl_->CreateRGBSurfaceWithFormatFrom(shown_.data(), frameWidth, frameHeight, 32,
                                                               frameWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (screen && source) {
        sdl_->SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        sdl_->BlitSurface(source, nullptr, screen, nullptr);
        sdl_->UpdateWindowSurface(window_);
    }
    if (source) sdl_->FreeSurface(source);
    Pace();
}

void SdlWindow::Pace() {
    const auto period = std::chrono::nanoseconds(1000000000 / refreshRate_);
    auto now = std::chrono::steady_clock::now();
    if (now < nextFrame_) {
        std::this_thread::sleep_until(nextFrame_);
        now = nextFrame_;
    }
    nextFrame_ = now + period;
}

} // namespace host
