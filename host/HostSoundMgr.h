// The host's sound manager: plays nothing, keeps the state: the 3-D providers it offers, the device's
// init record, the master and class volumes, every started sound (its request, logged) and whether it
// still plays.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ILTClientSoundMgr.h"

namespace host {

class HostSoundMgr : public engine::ILTClientSoundMgr {
public:
    struct Started {
        engine::SoundRequest request;
        bool scene = false; // through the sound service (PlaySound), else StartSound
        bool playing = true;
    };

    const char* GetClassName() override { return "HostSoundMgr"; }
    engine::LTRESULT ChangeMasterVolume(float volume) override;
    engine::LTRESULT ApplyVolume() override;
    engine::LTRESULT OpenSoundDevice(const engine::SoundInitRecord& init) override;
    engine::LTRESULT GetSound3DProviderLists(engine::Sound3DProvider** list, std::uint32_t a, std::uint32_t b) override;
    engine::LTRESULT ReleaseSound3DProviderList(engine::Sound3DProvider* list) override;
    engine::LTRESULT StartSound(engine::SoundRequest* request, engine::HLTSOUND* handle) override;
    engine::LTRESULT StopSound(engine::HLTSOUND handle) override;
    engine::LTRESULT HasSoundFinished(engine::HLTSOUND handle) override;
    engine::LTRESULT PlaySound(engine::SoundRequest* request) override;
    engine::LTRESULT GetListener(engine::LTVector* position, engine::LTRotation* rotation) override;
    // Class volumes as the client or a test set them (a class without one answers LT_NOTFOUND).
    engine::LTRESULT SetClassVolume(std::uint32_t soundClass, float volume, std::uint32_t third) override;
    engine::LTRESULT GetClassVolume(std::uint32_t soundClass, float* volume) override {
        auto it = classVolumes.find(soundClass);
        if (it == classVolumes.end() || !volume) return engine::LT_NOTFOUND;
        *volume = it->second;
        return engine::LT_OK;
    }
    std::map<std::uint32_t, float> classVolumes;
    // Every SetClassVolume call, in order (class, volume as given, third value).
    struct ClassVolumeCall {
        std::uint32_t soundClass = 0;
        float volume = 0;
        std::uint32_t third = 0;
    };
    std::vector<ClassVolumeCall> classVolumeCalls;

    // Ends a playing sound (as when its file has played out).
    void Finish(engine::HLTSOUND handle);
    const Started* Find(engine::HLTSOUND handle) const;
    std::vector<engine::HLTSOUND> Playing() const;
    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    // Setting: the providers offered (the list is empty when none).
    std::vector<std::string> providers{"DirectSound Hardware", "DirectSound Software"};
    bool deviceOpen = false;
    engine::SoundInitRecord deviceInit{};
    float masterVolume = 100;
    int applied = 0;
    engine::LTVector listener{};
    std::vector<engine::HLTSOUND> order; // every started sound, in order

private:
    void Log(const std::string& line) const {
        if (log_) log_(line);
    }

    std::map<engine::HLTSOUND, Started> sounds_;
    engine::HLTSOUND next_ = 1;
    std::function<void(const std::string&)> log_;
};

} // namespace host
