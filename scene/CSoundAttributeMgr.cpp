/*
 * Turns each tag of the attribute file into two table rows with the same index: the play
 * parameters in attributes_ and the weighted file list in files_. Init gathers the tags, fills
 * both rows through LoadSet, records the name in names_ and then drops the parsed text. At run
 * time a caller gets an index from FindSet and passes it to ChoosePath, GetAttribute or GetFiles.
 * Another Init or Term empties the tables, so indexes and pointers must not be kept across them.
 */
#include "scene/CSoundAttributeMgr.h"

#include <new>

#include "services/attributes/ButeTypes.h"
#include "services/system/RandomNumbers.h"

namespace {

CSoundAttributeMgr* g_soundAttributeMgr = nullptr;

// Longest "Parent" chain followed for the root name; a longer one is a cycle.
constexpr int kMaxRootSteps = 100;

unsigned char Upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

} // namespace

std::size_t CSoundAttributeMgr::NameHash::operator()(const std::string& name) const {
    std::uint32_t h = 0;
    // Names that NameEqual treats as equal must hash alike, hence the upper-casing. "ab" and "AB"
    // both give 1 and then 1 * 13 + 66 - 64 = 15. Overflow wraps, which is harmless in a hash.
    for (unsigned char c : name) h = h * 13 + Upper(c) - 64;
    return h;
}

bool CSoundAttributeMgr::NameEqual::operator()(const std::string& a, const std::string& b) const {
    return ButeCompareNoCase(a.c_str(), b.c_str()) == 0;
}

CSoundAttributeMgr::CSoundAttributeMgr() : random_([] { return RandomFloat(0.0f, 1.0f); }) {}

CSoundAttributeMgr::~CSoundAttributeMgr() {
    Term();
}

CSoundAttributeMgr* CSoundAttributeMgr::Instance() {
    return g_soundAttributeMgr;
}

void CSoundAttributeMgr::SetRandomSource(RandomSource source) {
    // An empty function restores the default draw; calling an empty std::function would throw.
    random_ = source ? std::move(source) : RandomSource([] { return RandomFloat(0.0f, 1.0f); });
}

void CSoundAttributeMgr::Term() {
    files_.clear();
    attributes_.clear();
    names_.clear();
    if (g_soundAttributeMgr == this) g_soundAttributeMgr = nullptr;
}

bool CSoundAttributeMgr::Init(const char* fileName) {
    Term();
    // Must follow Term, which clears this pointer when it already names this object.
    g_soundAttributeMgr = this;
    if (!CGameButeMgr::Init(fileName)) return false;

    std::vector<std::string> tags;
    buteMgr_.EnumerateTags(
        [](const char* name, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(name);
            return true;
        },
        &tags);
    try {
        attributes_.resize(tags.size());
        files_.resize(tags.size());
    } catch (const std::bad_alloc&) {
        // Emptying both tables keeps them the same length, and the loop below then has nothing to
        // build.
        attributes_.clear();
        files_.clear();
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        LoadSet(tags[i].c_str(), static_cast<int>(i));
        // LoadSet has to run first, because it sets the name used as the key. emplace keeps the
        // earlier entry, so of two names that differ just in letter case the lower index is found.
        names_.emplace(files_[i].name, static_cast<int>(i));
    }
    buteMgr_.Term();
    return true;
}

// Follows "Parent" from tag to tag and answers the last name reached: with A under B and B under
// C, A gives "C". A tag without a parent gives "".
std::string CSoundAttributeMgr::RootOf(const char* tag) {
    std::string root = buteMgr_.GetString(tag, "Parent", "");
    // A tag that is its own parent ends the walk at once; a longer cycle ends at the step limit
    // with whatever name was reached.
    for (int step = 0; step < kMaxRootSteps && !root.empty(); ++step) {
        std::string next = buteMgr_.GetString(root.c_str(), "Parent", "");
        if (next.empty() || ButeCompareNoCase(next.c_str(), root.c_str()) == 0) break;
        root = next;
    }
    return root;
}

void CSoundAttributeMgr::LoadSet(const char* tag, int index) {
    SoundAttributeFiles& files = files_[index];
    SoundAttribute& a = attributes_[index];
    files.SetName(tag);
    files.SetRootName(RootOf(tag).c_str());

    // Path numbers must have no gap: with Path0, Path1 and Path3 the search stops at Path2 and
    // Path3 is not used. A path that is present but empty is skipped together with its weight.
    for (int n = 0;; ++n) {
        std::string pathKey = "Path" + std::to_string(n);
        const char* path = GetString(tag, pathKey.c_str(), "");
        if (!Found()) break;
        if (!*path) continue;
        std::string weightKey = "Weight" + std::to_string(n);
        files.AddPath(path, GetFloat(tag, weightKey.c_str(), 1.0f));
    }
    // Has to come after the last AddPath, since ChoosePath compares its draw with running totals
    // and not with single weights.
    files.MakeCumulative();

    a.innerRadius = GetFloat(tag, "InnerRadius", 0.0f);
    a.outerRadius = GetFloat(tag, "OuterRadius", 0.0f);
    a.pitch = GetFloat(tag, "Pitch", 0.0f);
    a.playChance = GetFloat(tag, "PlayChance", 0.0f);
    a.volume = GetInt(tag, "Volume", 0);
    a.priority = GetInt(tag, "Priority", 0);
    a.lipSync = GetInt(tag, "LipSync", 0);
    a.minDelay = GetFloat(tag, "MinDelay", 0.0f);
    a.maxDelay = GetFloat(tag, "MaxDelay", 0.0f);

    std::uint32_t flags = 0;
    if (GetInt(tag, "PlaysoundLocal", 0) == 0) flags |= kSoundFlagPositional;
    if (GetInt(tag, "LoopSound", 0) != 0) flags |= kSoundFlagLoop | kSoundFlagLoopExtra;
    // Only the low byte counts, so 356 passes for 100 and sets no flag. A tag without "Volume" or
    // "Pitch" reads 0 for it and therefore does get the matching flag.
    if ((a.volume & 0xFF) != 100) flags |= kSoundFlagVolume;
    if (a.pitch != 1.0f) flags |= kSoundFlagPitch;
    if (GetInt(tag, "AllowReverb", 0) != 0) flags |= kSoundFlagReverb;
    if (GetInt(tag, "PlayClientLocal", 0) != 0) flags |= kSoundFlagClientLocal;
    if (GetInt(tag, "PlayOnce", 0) != 0) flags |= kSoundFlagPlayOnce;
    a.flags = flags;
}

int CSoundAttributeMgr::FindSet(const char* name) const {
    if (!name) return -1;
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

const char* CSoundAttributeMgr::ChoosePath(int index) {
    const SoundAttributeFiles* files = GetFiles(index);
    if (!files || files->count == 0) return "";
    if (files->count == 1) return files->paths[0].c_str();
    float r = random_();
    // Takes the first running total that reaches the draw: with totals 0.25 and 1.0, a draw of
    // 0.25 picks the first file and 0.3 the second.
    for (std::uint32_t k = 0; k < files->count; ++k) {
        if (files->weights[k] >= r) return files->paths[k].c_str(); // a NaN weight never passes
    }
    // Reached when rounding leaves the last total just below the draw, or when the totals are NaN.
    return files->paths[files->count - 1].c_str();
}

const SoundAttribute* CSoundAttributeMgr::GetAttribute(int index) const {
    return index >= 0 && index < static_cast<int>(attributes_.size()) ? &attributes_[index] : nullptr;
}

const SoundAttributeFiles* CSoundAttributeMgr::GetFiles(int index) const {
    return index >= 0 && index < static_cast<int>(files_.size()) ? &files_[index] : nullptr;
}
