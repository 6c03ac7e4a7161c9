/*
 * Wraps one engine sound from request to stop. The constructor only fills the request; Start hands
 * it to the engine and keeps the handle it gets back, and Stop and IsPlaying work through that
 * handle. A zero handle means there is nothing to stop or ask about.
 */
#include "scene/ZorSoundSample.h"

#include <cstdint>
#include <cstdio>

#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "shell/EngineInterfaces.h"

namespace {

// Mode 0 of a sample: flags 0x10, 0x40, 0x80 and 0x2000.
constexpr std::uint32_t kSampleModeFlags = 0x10 | 0x40 | 0x80 | 0x2000;
constexpr std::uint32_t kSampleLoopFlag = 0x4;
constexpr std::size_t kSampleNameLength = 127;

void Print(const char* text) {
    if (g_pLTClient) g_pLTClient->DebugPrint(text);
}

unsigned Address(const void* p) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p));
}

} // namespace

ZorSoundSample::ZorSoundSample(std::int32_t soundId, std::uint32_t priority, const char* fileName, bool loop,
                               int volume)
    : soundId_(soundId), priority_(priority) {
    std::snprintf(request_.fileName, kSampleNameLength + 1, "%s", fileName ? fileName : "");
    // Without loop the flags come to 0x20D0, with loop to 0x20D4.
    request_.flags = kSampleModeFlags | (loop ? kSampleLoopFlag : 0);
    // The cast keeps the low eight bits only, so callers must pass 0..255; 256 would turn into 0.
    request_.volume = static_cast<std::uint8_t>(volume);
}

ZorSoundSample::~ZorSoundSample() {
    char line[96];
    std::snprintf(line, sizeof line, "[Sound]~ZorSoundSample(0x%x)(%d)\n", Address(this), soundId_);
    Print(line);
    Stop();
}

void ZorSoundSample::Start() {
    if (!g_pLTClientSoundMgr) return;
    engine::HLTSOUND handle = 0;
    // The handle is taken over only on success, so a refused start does not store whatever the
    // call left in the local.
    if (g_pLTClientSoundMgr->StartSound(&request_, &handle) == engine::LT_OK) handle_ = handle;
}

void ZorSoundSample::Stop() {
    if (!handle_ || !g_pLTClientSoundMgr) return;
    if (g_pLTClientSoundMgr->StopSound(handle_) == engine::LT_OK) {
        // Cleared only after the engine confirms; a failed stop keeps the handle, so Stop can be
        // called again.
        handle_ = 0;
        char line[64];
        std::snprintf(line, sizeof line, "[Sound]StopZorSoundSample 0x%x\n", Address(this));
        Print(line);
    }
}

bool ZorSoundSample::IsPlaying() const {
    return handle_ != 0 && g_pLTClientSoundMgr && g_pLTClientSoundMgr->HasSoundFinished(handle_) != engine::LT_FINISHED;
}
