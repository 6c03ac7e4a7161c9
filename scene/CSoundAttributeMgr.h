// The sound attributes of "Attributes//SoundButes.txt": every tag is one named attribute with its play
// parameters and a weighted list of sound files. Built once at load; afterwards only read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/SoundAttribute.h"
#include "scene/SoundAttributeFiles.h"
#include "services/attributes/CGameButeMgr.h"

class CSoundAttributeMgr : public CGameButeMgr {
public:
    // A draw in [0, 1]; RandomFloat (0, 1) unless replaced.
    using RandomSource = std::function<float()>;

    CSoundAttributeMgr();
    ~CSoundAttributeMgr() override;

    // Becomes the global manager, loads the file and builds one attribute per tag; the parsed data is
    // released afterwards. False when the file does not load.
    bool Init(const char* fileName) override;
    // Frees the tables and clears the global pointer.
    void Term();

    // The index of the attribute with that name (letter case ignored), or -1.
    int FindSet(const char* name) const;
    // A file of the attribute chosen by weight: "" without files, the one file without a draw, else one
    // draw. Never null; the text stays owned by the manager.
    const char* ChoosePath(int index);

    int GetSetCount() const { return static_cast<int>(attributes_.size()); }
    const SoundAttribute* GetAttribute(int index) const;
    const SoundAttributeFiles* GetFiles(int index) const;

    void SetRandomSource(RandomSource source);
    // One draw of the random source (the play chance of a request).
    float Draw() { return random_(); }

    // The manager that was initialised last, while it lives.
    static CSoundAttributeMgr* Instance();

private:
    struct NameHash {
        std::size_t operator()(const std::string& name) const;
    };
    struct NameEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void LoadSet(const char* tag, int index);
    std::string RootOf(const char* tag);

    std::vector<SoundAttribute> attributes_;
    std::vector<SoundAttributeFiles> files_;
    std::unordered_map<std::string, int, NameHash, NameEqual> names_;
    RandomSource random_;
};
