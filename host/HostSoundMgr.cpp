/*
 * Records sound calls instead of playing them. StartSound and PlaySound share one handle counter,
 * one map of started sounds and one start order; the map entry then answers HasSoundFinished, Find
 * and Playing. Nothing here runs on a clock, so a sound counts as playing until StopSound or
 * Finish clears its flag. The volume and device calls store what they are given and leave the
 * sounds alone.
 */
#include "host/HostSoundMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace host {

engine::LTRESULT HostSoundMgr::ChangeMasterVolume(float volume) {
    masterVolume = volume;
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::SetClassVolume(std::uint32_t soundClass, float volume, std::uint32_t third) {
    // Recorded before the clamp: a volume of 1.5 stays 1.5 in the call list but becomes 1.0 in
    // classVolumes.
    classVolumeCalls.push_back({soundClass, volume, third});
    classVolumes[soundClass] = std::clamp(volume, 0.0f, 1.0f);
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::ApplyVolume() {
    ++applied;
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::OpenSoundDevice(const engine::SoundInitRecord& init) {
    deviceInit = init;
    deviceOpen = true;
    Log(std::string("[sound] device opened, provider \"") + init.providerName + "\"");
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::GetSound3DProviderLists(engine::Sound3DProvider** list, std::uint32_t, std::uint32_t) {
    if (!list) return engine::LT_INVALIDPARAMS;
    *list = nullptr;
    // tail points at the pointer to fill next, first the caller's and then the last node's, so the
    // list keeps the order of providers with ids from 1.
    engine::Sound3DProvider** tail = list;
    std::uint32_t id = 1;
    for (const std::string& name : providers) {
        auto* p = new engine::Sound3DProvider;
        p->id = id++;
        std::snprintf(p->name, sizeof p->name, "%s", name.c_str());
        *tail = p;
        tail = &p->next;
    }
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::ReleaseSound3DProviderList(engine::Sound3DProvider* list) {
    while (list) {
        // Read before the delete, since the node is gone afterwards.
        engine::Sound3DProvider* next = list->next;
        delete list;
        list = next;
    }
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::StartSound(engine::SoundRequest* request, engine::HLTSOUND* handle) {
    if (!request) return engine::LT_INVALIDPARAMS;
    // Set before the copy below, so the stored request carries its handle too.
    request->handle = next_++;
    if (handle) *handle = request->handle;
    sounds_[request->handle] = Started{*request, false, true};
    order.push_back(request->handle);
    char line[400];
    std::snprintf(line, sizeof line, "[sound] start %u \"%s\" flags 0x%x priority %u volume %u", request->handle,
                  request->fileName, request->flags, request->priority, request->volume);
    Log(line);
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::PlaySound(engine::SoundRequest* request) {
    if (!request) return engine::LT_INVALIDPARAMS;
    request->handle = next_++;
    sounds_[request->handle] = Started{*request, true, true};
    order.push_back(request->handle);
    char line[480];
    std::snprintf(line, sizeof line,
                  "[sound] play %u \"%s\" flags 0x%x priority %u volume %u radii %.1f/%.1f at (%.1f, %.1f, %.1f)",
                  request->handle, request->fileName, request->flags, request->priority, request->volume,
                  request->innerRadius, request->outerRadius, request->position.x, request->position.y,
                  request->position.z);
    Log(line);
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::StopSound(engine::HLTSOUND handle) {
    auto it = sounds_.find(handle);
    if (it == sounds_.end()) return engine::LT_INVALIDPARAMS;
    // The entry stays in the map, so Find still returns the request and a second stop also answers
    // LT_OK.
    it->second.playing = false;
    return engine::LT_OK;
}

engine::LTRESULT HostSoundMgr::HasSoundFinished(engine::HLTSOUND handle) {
    auto it = sounds_.find(handle);
    // LT_OK means still playing; an unknown handle gets the same answer as a stopped sound.
    return it != sounds_.end() && it->second.playing ? engine::LT_OK : engine::LT_FINISHED;
}

engine::LTRESULT HostSoundMgr::GetListener(engine::LTVector* position, engine::LTRotation* rotation) {
    if (position) *position = listener;
    if (rotation) *rotation = engine::LTRotation{};
    return engine::LT_OK;
}

void HostSoundMgr::Finish(engine::HLTSOUND handle) {
    auto it = sounds_.find(handle);
    // Unlike StopSound, an unknown handle is passed over silently.
    if (it != sounds_.end()) it->second.playing = false;
}

const HostSoundMgr::Started* HostSoundMgr::Find(engine::HLTSOUND handle) const {
    auto it = sounds_.find(handle);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<engine::HLTSOUND> HostSoundMgr::Playing() const {
    std::vector<engine::HLTSOUND> out;
    // The map is sorted by handle and handles count up, so the result is in start order.
    for (const auto& [h, s] : sounds_)
        if (s.playing) out.push_back(h);
    return out;
}

} // namespace host
