// The host's window (zorhost --window): an SDL window of the render mode's size that shows the software
// framebuffer once per frame, no faster than the display's refresh rate, and hands the person's mouse,
// keys and text to the module the way the engine does (the same input calls the scenarios use).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "host/HostDisplay.h"
#include "host/KeyCommandTable.h"
#include "host/SpanRasteriser.h"

namespace host {

class EngineHost;
class SdlLibrary;

class SdlWindow : public HostDisplay {
public:
    explicit SdlWindow(EngineHost& host);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and shows the window; false with Error() set when there is no display to show it on.
    bool Open();
    const std::string& Error() const { return error_; }
    int RefreshRate() const { return refreshRate_; }
    SDL_Window* Shown() const { return window_; }

    // The engine commands the keys start from now on (none until set).
    void SetKeyCommands(KeyCommandTable table) { keyCommands_ = std::move(table); }

    void PumpInput() override;
    void Present() override;

    // One event as the engine hands it on: mouse messages at window points (a second press in a row is a
    // double click), key down and up with the virtual key (and the character the key types, for
    // Backspace, Tab, Enter and Escape; then the key's engine command starts, and stays active until
    // the key is released; a held key's repeats start nothing), text as characters in the system code page (a double-byte
    // character as its lead byte and trail byte), and a request to close as the window's close message.
    void Handle(const SDL_Event& event);

private:
    void Pace();

    EngineHost& host_;
    const SdlLibrary* sdl_ = nullptr; // set by Open
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    std::string error_;
    std::string title_;
    int refreshRate_ = 60;
    std::chrono::steady_clock::time_point nextFrame_;
    KeyCommandTable keyCommands_;
    std::vector<Rgba> shown_; // the frame copied for the window, its storage kept from frame to frame
};

} // namespace host
