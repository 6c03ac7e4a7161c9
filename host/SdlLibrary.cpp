/*
 * Opens the SDL library at run time and fills a table of function pointers from it. Get makes the
 * one attempt and hands out the shared table; Load opens the file and has Take look up each
 * function by name. The table is given out only when every lookup succeeded.
 */
#include "host/SdlLibrary.h"

#include <dlfcn.h>

namespace host {

namespace {

// The pointer's type comes from the member passed in, so the name must be that same function's.
template <typename Function>
bool Take(void* library, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (!into) error = std::string(SdlLibrary::kFile) + " has no " + name;
    return into != nullptr;
}

} // namespace

// The static initialiser runs once, even with several threads calling. A failed load is not tried
// again: later calls return null with the same stored reason. A caller that needs no reason may
// pass null.
const SdlLibrary* SdlLibrary::Get(std::string* error) {
    static std::string failure;
    static const SdlLibrary* const loaded = [] {
        static SdlLibrary library;
        return library.Load(failure) ? &library : nullptr;
    }();
    if (!loaded && error) *error = failure;
    return loaded;
}

bool SdlLibrary::Load(std::string& error) {
    // Kept loaded to the end of the process: the library tears itself down in Quit.
    void* library = ::dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null, which std::string must not be built from.
        const char* reason = ::dlerror();
        error = std::string("cannot load ") + kFile + (reason ? std::string(": ") + reason : std::string());
        return false;
    }
    // The chain stops at the first missing function, so the error names that one and later
    // pointers stay null. SDL_BlitSurface is a macro for SDL_UpperBlit, so the library is asked
    // for the latter name.
    return Take(library, "SDL_Init", Init, error) && Take(library, "SDL_Quit", Quit, error) &&
           Take(library, "SDL_GetError", GetError, error) && Take(library, "SDL_SetHint", SetHint, error) &&
           Take(library, "SDL_GetHint", GetHint, error) &&
           Take(library, "SDL_GetCurrentVideoDriver", GetCurrentVideoDriver, error) &&
           Take(library, "SDL_CreateWindow", CreateWindow, error) &&
           Take(library, "SDL_DestroyWindow", DestroyWindow, error) &&
           Take(library, "SDL_GetWindowDisplayIndex", GetWindowDisplayIndex, error) &&
           Take(library, "SDL_GetCurrentDisplayMode", GetCurrentDisplayMode, error) &&
           Take(library, "SDL_StartTextInput", StartTextInput, error) &&
           Take(library, "SDL_PollEvent", PollEvent, error) &&
           Take(library, "SDL_GetWindowSize", GetWindowSize, error) &&
           Take(library, "SDL_SetWindowSize", SetWindowSize, error) &&
           Take(library, "SDL_SetWindowTitle", SetWindowTitle, error) &&
           Take(library, "SDL_GetWindowSurface", GetWindowSurface, error) &&
           Take(library, "SDL_CreateRGBSurfaceWithFormatFrom", CreateRGBSurfaceWithFormatFrom, error) &&
           Take(library, "SDL_SetSurfaceBlendMode", SetSurfaceBlendMode, error) &&
           Take(library, "SDL_UpperBlit", BlitSurface, error) &&
           Take(library, "SDL_UpdateWindowSurface", UpdateWindowSurface, error) &&
           Take(library, "SDL_FreeSurface", FreeSurface, error);
}

} // namespace host
