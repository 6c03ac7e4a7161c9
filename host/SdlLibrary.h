// The window library's functions that the host's window calls, taken from the library when a window is
// first opened (zorhost --window). A headless run never loads it, nor the dozens of display, input and
// sound libraries it brings with it.
#pragma once

#include <string>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace host {

class SdlLibrary {
public:
    // The library's file, as the dynamic loader finds it.
    static constexpr const char* kFile = "libSDL2-2.0.so.0";

    // The functions, loaded on the first call and kept for the rest of the process; null, with the reason
    // in *error, when the library or one of its functions cannot be had.
    static const SdlLibrary* Get(std::string* error);

    decltype(&::SDL_Init) Init = nullptr;
    decltype(&::SDL_Quit) Quit = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_GetHint) GetHint = nullptr;
    decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_GetWindowDisplayIndex) GetWindowDisplayIndex = nullptr;
    decltype(&::SDL_GetCurrentDisplayMode) GetCurrentDisplayMode = nullptr;
    decltype(&::SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&::SDL_SetWindowSize) SetWindowSize = nullptr;
    decltype(&::SDL_SetWindowTitle) SetWindowTitle = nullptr;
    decltype(&::SDL_GetWindowSurface) GetWindowSurface = nullptr;
    decltype(&::SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom = nullptr;
    decltype(&::SDL_SetSurfaceBlendMode) SetSurfaceBlendMode = nullptr;
    decltype(&::SDL_UpperBlit) BlitSurface = nullptr;
    decltype(&::SDL_UpdateWindowSurface) UpdateWindowSurface = nullptr;
    decltype(&::SDL_FreeSurface) FreeSurface = nullptr;

private:
    bool Load(std::string& error);
};

} // namespace host
