/*
 * Looks a sound name up among the attribute sets and builds the engine request from the set merged
 * with the caller's arguments, or from the arguments alone when there is no set.
 */
#include "scene/FillSoundRequest.h"

#include <cstdio>

#include "scene/CSoundAttributeMgr.h"

namespace {

void SetFileName(engine::SoundRequest& request, const char* name) {
    std::snprintf(request.fileName, sizeof request.fileName, "%s", name ? name : "");
}

} // namespace

bool FillSoundRequest(const char* name, engine::SoundRequest& request, float outerRadius, std::uint8_t priority,
                      std::uint8_t volume, float pitch, float innerRadius) {
    CSoundAttributeMgr* mgr = CSoundAttributeMgr::Instance();
    const int index = mgr ? mgr->FindSet(name) : -1;
    const SoundAttribute* a = mgr ? mgr->GetAttribute(index) : nullptr;
    if (!a) {
        SetFileName(request, name);
        request.priority = priority;
        request.outerRadius = outerRadius;
        request.innerRadius = innerRadius;
        request.volume = volume;
        request.pitch = pitch;
        request.flags = kSoundFlagPositional | kSoundFlagReverb;
        return true;
    }
    // A draw above the chance drops the sound: with 0.25, a draw of 0.3 returns false before the
    // request is touched.
    if (a->playChance < 1.0f) {
        const float r = mgr->Draw();
        if (r > a->playChance) return false;
    }
    SetFileName(request, mgr->ChoosePath(index));
    // Some arguments win over the set: priority 0 stays 0, a radius above -1 is kept, volume 100
    // stays 100, and a pitch of 1 or more becomes exactly 1. Other values select the set's own, so
    // a radius of -1 means the attribute's radius.
    request.priority = priority != 0 ? static_cast<std::uint8_t>(a->priority) : 0;
    request.outerRadius = outerRadius > -1.0f ? outerRadius : a->outerRadius;
    request.innerRadius = innerRadius > -1.0f ? innerRadius : a->innerRadius;
    request.volume = volume == 100 ? 100 : static_cast<std::uint8_t>(a->volume);
    request.pitch = pitch >= 1.0f ? 1.0f : a->pitch;
    request.flags = a->flags;
    return true;
}
