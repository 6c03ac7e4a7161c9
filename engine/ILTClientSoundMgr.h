// Engine sound manager: the operations the sound code calls. It also stands for the engine's sound
// service (the sound helper) and the listener query.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"
#include "engine/SoundTypes.h"

namespace engine {

class ILTClientSoundMgr : public IBase {
public:
    virtual LTRESULT ChangeMasterVolume(float volume) = 0;
    virtual LTRESULT ApplyVolume() { return LT_UNSUPPORTED; }
    virtual LTRESULT OpenSoundDevice(const SoundInitRecord& init) { return LT_UNSUPPORTED; }
    // The 3-D providers; the list is released with ReleaseSound3DProviderList.
    virtual LTRESULT GetSound3DProviderLists(Sound3DProvider** list, std::uint32_t a, std::uint32_t b) {
        if (list) *list = nullptr;
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT ReleaseSound3DProviderList(Sound3DProvider* list) { return LT_UNSUPPORTED; }
    // Starts the request; the handle is also written to request->handle.
    virtual LTRESULT StartSound(SoundRequest* request, HLTSOUND* handle) { return LT_UNSUPPORTED; }
    virtual LTRESULT StopSound(HLTSOUND handle) { return LT_UNSUPPORTED; }
    // LT_FINISHED once the sound has ended or was stopped, LT_OK while it plays.
    virtual LTRESULT HasSoundFinished(HLTSOUND handle) { return LT_FINISHED; }
    // The sound service: plays a scene sound request (handle in request->handle).
    virtual LTRESULT PlaySound(SoundRequest* request) { return LT_UNSUPPORTED; }
    // The volume of a sound class, 0..1 (a value outside is taken to the nearer end). The third value is 0
    // in every call the client makes. Sounds that already play take it at the next ApplyVolume.
    virtual LTRESULT SetClassVolume(std::uint32_t soundClass, float volume, std::uint32_t third) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT GetClassVolume(std::uint32_t soundClass, float* volume) { return LT_UNSUPPORTED; }
    virtual LTRESULT GetListener(LTVector* position, LTRotation* rotation) { return LT_UNSUPPORTED; }

protected:
    ~ILTClientSoundMgr() = default;
};

} // namespace engine
