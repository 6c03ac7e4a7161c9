// "qmLogin.dll": the partner login window. It draws nothing of its own here; opening it answers at once
// with the chosen account and credential (by default the sample account "guest01" with its ticket).
#include <atomic>
#include <cstring>

#include "engine/PartnerLogin.h"
#include "modules/partnerlogin/PartnerAnswer.h"

namespace {

PartnerAnswer& Answer() {
    // Account "guest01" (7 bytes, the length the callback carries), then the credential text.
    static const char kSample[] = "guest01sample-ticket-0001";
    static PartnerAnswer answer(std::string(kSample, sizeof(kSample)), 7);
    return answer;
}

std::atomic<int> g_hookCalls[7];

void HookDevice(void*, void*, int) {}
void Draw() {
    ++g_hookCalls[1];
}
void DrawOverlay() {
    ++g_hookCalls[3];
}
void DeviceReset(const engine::PartnerPresentParameters*) {
    ++g_hookCalls[4];
}
int WindowMessage(std::intptr_t*, void*, std::uint32_t, std::uintptr_t, std::intptr_t) {
    ++g_hookCalls[5];
    return 0;
}
void Release() {
    Answer().Join();
}
void OpenLoginWindow(void*, int, engine::PartnerLoginCallback callback) {
    Answer().Answer(callback);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int GetInterfaces(int version, engine::PartnerLoginLibrary* table) {
    if (version != 3 || !table) return 0;
    table->hookDevice = &HookDevice;
    table->draw = &Draw;
    table->release = &Release;
    table->drawOverlay = &DrawOverlay;
    table->deviceReset = &DeviceReset;
    table->windowMessage = &WindowMessage;
    table->openLoginWindow = &OpenLoginWindow;
    return 1;
}

__attribute__((visibility("default"))) void QmTestSetAnswer(const char* bytes, int length, int code) {
    Answer().Set(bytes, length, code);
}

__attribute__((visibility("default"))) void QmTestSetThread(int ownThread) {
    Answer().SetOwnThread(ownThread != 0);
}

__attribute__((visibility("default"))) int QmTestCalls() {
    return Answer().Calls();
}

__attribute__((visibility("default"))) int QmTestHookCalls(int entry) {
    return entry >= 0 && entry < 7 ? g_hookCalls[entry].load() : 0;
}
}
