/*
 * Loads attribute text into buteMgr_ and answers queries from it. Init and InitFromResource read a
 * whole file, through the engine or from disk, and pass it to ParseMarked, which deciphers it if
 * needed and parses it. The Get methods share ParentLookup, which repeats a failed query on the
 * parent tag and leaves the outcome in found_.
 */
#include "services/attributes/CGameButeMgr.h"

#include <cstring>

#include "platform/PathResolver.h"
#include "services/attributes/ButeEngineAccess.h"
#include "services/crypto/Rc4.h"

namespace {

const char kMarker[] = "Rar!Bute";
constexpr std::size_t kMarkerSize = 8;
constexpr int kMaxParentDepth = 100;

// Process-wide, one per query kind.
int g_stringDepth = 0;
// Counts the nested ParentLookup calls of one kind across all managers; each return after the
// increment takes its own step back.
int g_intDepth = 0;
int g_floatDepth = 0;

void ReportCircularParent(const char* tag, const char* key) {
    std::string text =
        std::string("Max recursion level reached for [") + tag + "]:" + key + ".  Circular reference in Parent?";
    ButeMgrDebugLog(text.c_str());
}

// The shared walk: query the tag, else its "Parent" (when it names another tag).
template <typename T, typename Query>
T ParentLookup(ButeMgr& parser, bool& found, int& depth, const char* tag, const char* key, T defaultValue,
               Query query) {
    found = false;
    // An empty tag ends the walk, which is how a tag without "Parent" stops one level further on.
    if (!tag || !key || !*tag) return defaultValue;
    // Stops loops over several tags, such as A naming B and B naming A: the 101st nested call is
    // refused and the default is handed back through all levels.
    if (++depth > kMaxParentDepth) {
        ReportCircularParent(tag, key);
        --depth;
        return defaultValue;
    }
    // Success() is read right after this query, before the "Parent" lookup runs another one on the
    // same parser.
    T value = query(tag);
    if (parser.Success()) {
        --depth;
        found = true;
        return value;
    }
    const char* parent = parser.GetString(tag, "Parent", "");
    T result = defaultValue;
    // A tag that names itself as parent ends here at once, without using up the depth limit.
    if (ButeCompareNoCase(parent, tag) != 0) {
        result = ParentLookup(parser, found, depth, parent, key, defaultValue, query);
    }
    --depth;
    return result;
}

} // namespace

CGameButeMgr::CGameButeMgr() = default;

CGameButeMgr::~CGameButeMgr() {
    buteMgr_.Term();
}

void CGameButeMgr::SetKeyText(const char* keyText) {
    // Keeps a null key text apart from an empty one, since keyText_ is empty in both cases.
    hasKeyText_ = keyText != nullptr;
    keyText_ = keyText ? keyText : "";
}

bool CGameButeMgr::ParseMarked(std::string& data, const char* keyText, const char* nameForMessages) {
    if (keyText && data.size() >= kMarkerSize && std::memcmp(data.data(), kMarker, kMarkerSize) == 0) {
        // The cipher covers only the bytes after the marker. They are deciphered in place in a
        // copy, so the caller's data stays as read.
        std::string plain = data.substr(kMarkerSize);
        if (!plain.empty() && !Rc4CryptWithKeyText(keyText, &plain[0], plain.size())) return false;
        bool ok = buteMgr_.Parse(plain.data(), plain.size(), nameForMessages);
        // Set whether or not the parse succeeded.
        buteMgr_.SetEncrypted(true);
        return ok;
    }
    return buteMgr_.Parse(data.data(), data.size(), nameForMessages);
}

bool CGameButeMgr::Init(const char* fileName) {
    if (!fileName) return false;
    const char* keyText = hasKeyText_ ? keyText_.c_str() : nullptr;
    ButeEngineAccess* engine = GetButeEngineAccess();
    // The engine is given the bare name; "Game\\" is added only to the name used in messages.
    // loaded_ is not touched by Init, so GetButeMgr() does not reflect its result.
    if (engine && useGameFolder_) {
        fileName_ = fileName;
        std::string data;
        if (!engine->ReadResourceFile(fileName, data)) {
            std::string text = std::string("ERROR CGameButeMgr couldn't open file ") + fileName + "!";
            ButeMgrDebugLog(text.c_str());
            engine->StopEngineWithMessage(text.c_str());
            return false;
        }
        std::string name = std::string("Game\\") + fileName;
        return ParseMarked(data, keyText, name.c_str());
    }
    // Also taken with an engine present when useGameFolder_ is 0. Here the folder becomes part of
    // the stored name, the one Save passes on.
    fileName_ = useGameFolder_ ? std::string("Game\\") + fileName : std::string(fileName);
    std::string data;
    if (!platform::ReadWholeFile(platform::PathResolver::Instance().Resolve(fileName_), data)) return false;
    return ParseMarked(data, keyText, fileName_.c_str());
}

bool CGameButeMgr::InitFromResource(const char* fileName, const char* keyText, const char* folder) {
    if (!fileName) return false;
    ButeEngineAccess* engine = GetButeEngineAccess();
    std::string data;
    // Failing here leaves loaded_ and fileName_ as an earlier load set them.
    if (!engine || !engine->ReadResourceFile(fileName, data)) return false;
    loaded_ = ParseMarked(data, keyText, fileName);
    fileName_ = std::string(folder ? folder : "") + fileName;
    return loaded_;
}

bool CGameButeMgr::Save() {
    if (fileName_.empty()) return false;
    return buteMgr_.Save(fileName_.c_str());
}

const char* CGameButeMgr::GetString(const char* tag, const char* key, const char* defaultValue) {
    // If nothing is found the caller's own defaultValue pointer comes back, so it must outlive the
    // use of the result.
    return ParentLookup<const char*>(buteMgr_, found_, g_stringDepth, tag, key, defaultValue,
                                     [&](const char* t) { return buteMgr_.GetString(t, key, defaultValue); });
}

int CGameButeMgr::GetInt(const char* tag, const char* key, int defaultValue) {
    return ParentLookup<int>(buteMgr_, found_, g_intDepth, tag, key, defaultValue,
                             [&](const char* t) { return buteMgr_.GetInt(t, key, defaultValue); });
}

float CGameButeMgr::GetFloat(const char* tag, const char* key, float defaultValue) {
    return ParentLookup<float>(buteMgr_, found_, g_floatDepth, tag, key, defaultValue,
                               [&](const char* t) { return buteMgr_.GetFloat(t, key, defaultValue); });
}
