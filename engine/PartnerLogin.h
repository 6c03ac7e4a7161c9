// The partner-platform login libraries as the client shell calls them: "qmLogin.dll" (entry
// "GetInterfaces": a table of seven operations, of which the shell uses the device hook, the release and
// the login window) and "QmLoginLite.dll" (entry "loginAction": a ticket login). Both answer later through
// a callback, from whatever thread they choose. The "QmTest..." entries let tests and sample runs choose
// the libraries' answers, codes and calling thread.
#pragma once

#include <cstdint>

namespace engine {

// (answer, code): the login window answers the account's bytes (the code is their length; 0: refused)
// followed by the credential text; the ticket login answers a 122-byte record (credential in bytes 0-99,
// account in 100-121) with a code (0: accepted, 1-5: the refusal). Answers are at least 128 bytes long.
using PartnerLoginCallback = void (*)(const char* answer, int code);

struct PartnerPresentParameters;

// The seven-entry table "GetInterfaces" (version 3) fills.
struct PartnerLoginLibrary {
    void (*hookDevice)(void* device, void* presentParameters, int reserved) = nullptr; // entry 0
    // Draws instead of the shell while the engine reports render status 94.
    void (*draw)() = nullptr;    // entry 1
    void (*release)() = nullptr; // entry 2
    // Draws over the scene in the shell's render pass while the partner login dialog is visible.
    void (*drawOverlay)() = nullptr; // entry 3
    // The device was reset: the new back-buffer description.
    void (*deviceReset)(const PartnerPresentParameters* parameters) = nullptr; // entry 4
    // Sees every main-window message while the login window is up; the answer is not used.
    int (*windowMessage)(std::intptr_t* result, void* window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) = nullptr; // entry 5
    void (*openLoginWindow)(void* window, int serverId, PartnerLoginCallback callback) = nullptr; // entry 6
};

using PartnerGetInterfacesFn = int (*)(int version, PartnerLoginLibrary* table);
// The ticket buffer is 200 bytes, NUL-terminated.
using PartnerLoginActionFn = void (*)(char* ticket, PartnerLoginCallback callback);

// Test controls of both libraries: the answer bytes and code the next call answers with, and whether the
// callback comes from a thread of the library's own (joined before the library goes) instead of the caller.
using PartnerTestSetAnswerFn = void (*)(const char* bytes, int length, int code);
using PartnerTestSetThreadFn = void (*)(int ownThread);
// How often the library was called (login window or ticket login).
using PartnerTestCallsFn = int (*)();
// How often table entry n (1, 3, 4 or 5) was called.
using PartnerTestHookCallsFn = int (*)(int entry);

// The present parameters handed to the device hook (the engine's device state as the library reads it).
struct PartnerPresentParameters {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t windowed = 1;
};

} // namespace engine
