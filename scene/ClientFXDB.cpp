/*
 * Opens the effects module, copies its table of FX types into references_ and turns the ".fxf"
 * files into groups whose effects carry property objects made by that module. Init runs the whole
 * path: LoadFxModule binds the entry points, then ParseFxfFile hands each file's stream to
 * ParseStream. The module comes first because effects are matched against its type table while
 * they are read. Property objects are the module's, so Unload gives them back before FreeModule
 * closes it. Lookups by name ignore ASCII case and give the first match.
 */
#include "scene/ClientFXDB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/ILTClient.h"
#include "platform/PathResolver.h"
#include "platform/RuntimeModule.h"
#include "scene/CClientFXMgr.h"
#include "scene/FxfReader.h"
#include "shell/InterfaceRegistry.h"

namespace {

constexpr char kModuleName[] = "ClientFX.fxd";
constexpr std::size_t kMaxTempPath = 261;

// Held once per process rather than per database, so a later load can reuse the copy. Empty means
// that no copy is on record.
std::string& TemporaryPath() {
    static std::string path;
    return path;
}

// Folds only a to z, so the result does not depend on the locale. The loop stops at the shorter
// text, and the last comparison then tells "ab" from "abc".
bool SameText(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return *a == *b;
}

void Print(engine::ILTClient* client, const char* text) {
    if (client) client->ConsolePrint(text);
}

// The text of a property value for the base keys: the word of a text property, else the number.
std::string ValueText(const engine::FxProperty& p) {
    switch (p.type) {
        case 0:
        case 3:
        case 7:
            // The length is bounded by the array, so a text that fills it without a terminating
            // zero is not read past its end.
            return std::string(p.value.text, strnlen(p.value.text, sizeof p.value.text));
        case 1:
            return std::to_string(p.value.integer);
        case 2:
        case 6:
            return std::to_string(p.value.number);
        case 4:
        case 5:
            return std::to_string(p.value.vector[0]);
        default:
            return {};
    }
}

// Goes through the text form, so "1,0" gives 1, a number of 0.5 gives 0 and text without leading
// digits gives 0. The flags built on it are therefore off for fractions below 1.
int IntBeforeComma(const engine::FxProperty& p) {
    std::string text = ValueText(p);
    text = text.substr(0, text.find(','));
    return std::atoi(text.c_str());
}

float FloatOf(const engine::FxProperty& p) {
    if (p.type == 1) return float(p.value.integer);
    if (p.type == 0 || p.type == 3 || p.type == 7) return float(std::atof(ValueText(p).c_str()));
    return p.value.number;
}

// Picks out the keys that FxData itself holds; other names are passed over here. A missing key
// leaves the default, so smoothShutDown stays true unless a property turns it off, and a repeated
// key takes its last value.
void ApplyBaseKeys(FxData& fx, const engine::FxProperty* list, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const engine::FxProperty& p = list[i];
        if (SameText(p.name, "DisableAtDist"))
            fx.disableAtDist = IntBeforeComma(p) != 0;
        else if (SameText(p.name, "MaxStartOffset"))
            fx.maxStartOffset = FloatOf(p);
        else if (SameText(p.name, "RandomizeStartOffset"))
            fx.randomizeStartOffset = IntBeforeComma(p) != 0;
        else if (SameText(p.name, "StartOffsetInterval"))
            fx.startOffsetInterval = FloatOf(p);
        else if (SameText(p.name, "SmoothShutDown"))
            fx.smoothShutDown = IntBeforeComma(p) != 0;
        else if (SameText(p.name, "DetailLevel"))
            fx.detailLevel = IntBeforeComma(p);
        else if (SameText(p.name, "IsGore"))
            fx.isGore = IntBeforeComma(p) != 0;
        else if (SameText(p.name, "VisibleDistance"))
            fx.visibleDistance = FloatOf(p);
    }
}

// One property: name, type and the value by type.
bool ReadProperty(FxfReader& in, engine::FxProperty& p) {
    std::string name;
    if (in.IsText()) {
        if (!in.ReadWord(name, 127, 0)) return false;
    } else if (!in.ReadShortName(name, 127)) {
        return false;
    }
    // Cuts the name to the array's size and terminates it, which SameText relies on.
    std::snprintf(p.name, sizeof p.name, "%s", name.c_str());
    if (!in.ReadSigned(p.type)) return false;
    switch (p.type) {
        case 0:
        case 3:
        case 7: {
            std::string text;
            if (!in.ReadWord(text, 127, 128)) return false;
            std::snprintf(p.value.text, sizeof p.value.text, "%s", text.c_str());
            return true;
        }
        case 1:
            return in.ReadSigned(p.value.integer);
        case 2:
            return in.ReadFloat(p.value.number);
        case 4:
            return in.ReadFloats(p.value.vector, 3);
        case 5:
            return in.ReadFloats(p.value.quad, 4);
        case 6: {
            // Binary files hold the colour already packed as one 32-bit value; text files give
            // five floats, packed below.
            if (!in.IsText()) {
                std::uint32_t packed = 0;
                if (!in.ReadFloat(p.value.key.number) || !in.ReadUnsigned(packed)) return false;
                p.value.key.packed = packed;
                return true;
            }
            float five[5] = {};
            if (!in.ReadFloats(five, 5)) return false;
            p.value.key.number = five[0];
            // The step through a signed 64-bit integer keeps negative values defined, and the mask
            // wraps instead of clamping: 2.0 gives 510, kept as 254.
            auto byte = [](float v) { return std::uint32_t(std::int64_t(v * 255.0f)) & 0xFF; };
            // The second float lands in the lowest byte and the fifth in the highest: 1, 0.5, 0, 1
            // after the first float give 0xFF007FFF.
            p.value.key.packed = byte(five[4]) << 24 | byte(five[3]) << 16 | byte(five[2]) << 8 | byte(five[1]);
            return true;
        }
        // An unknown type reads no value, so the next read starts right behind the type number.
        default:
            return true;
    }
}

} // namespace

ClientFXDB::~ClientFXDB() {
    Unload();
}

const std::string& ClientFXDB::TemporaryCopy() {
    return TemporaryPath();
}

// Closes the module first, since the copy may be deleted only once nothing has it loaded. If it is
// still loaded, the path stays on record and the next load takes the same copy. The entry points
// are cleared because they point into the closed module; the wrappers test them for null.
void ClientFXDB::FreeModule() {
    if (module_) {
        platform::CloseModule(module_);
        std::string& copy = TemporaryPath();
        if (!copy.empty() && !platform::IsModuleLoaded(copy)) {
            platform::RemoveFileAndFolder(copy);
            copy.clear();
        }
    }
    module_ = nullptr;
    modulePath_.clear();
    createPropList_ = nullptr;
    freePropList_ = nullptr;
    setPlayer_ = nullptr;
    setAppFocus_ = nullptr;
    delete_ = nullptr;
    setCreateFunction_ = nullptr;
    journal_ = nullptr;
}

// Drops any earlier module and type table but leaves the groups alone. Their type pointers and
// property objects depend on both, so call Unload first when groups are loaded.
bool ClientFXDB::LoadFxModule(engine::ILTClient* client) {
    FreeModule();
    references_.clear();
    std::string path;
    // A file on disk wins over the one in the resource tree and needs no client.
    const std::string local = platform::PathResolver::Instance().Resolve(kModuleName);
    if (platform::FileExists(local)) {
        path = local;
    } else {
        // Only in the resource tree: a private copy, made once, in a folder no other user can enter.
        std::string& copy = TemporaryPath();
        if (copy.empty()) {
            if (!client) return false;
            const std::string folder = platform::MakePrivateTempFolder("cfx", kMaxTempPath);
            if (folder.empty()) return false;
            const std::string target = folder + "/" + kModuleName;
            if (client->CopyFileToDisk(kModuleName, target.c_str()) != engine::LT_OK) {
                platform::RemoveFileAndFolder(target);
                return false;
            }
            // Recorded only after the copy succeeded, so a failed attempt is made afresh next
            // time.
            copy = target;
        }
        path = copy;
    }
    std::string error;
    module_ = platform::OpenModule(path, &error);
    if (!module_) {
        Print(client, ("ClientFX: " + error).c_str());
        return false;
    }
    modulePath_ = path;
    // This entry point is optional, and the database is handed over before the module is asked for
    // its types.
    if (auto attach =
            reinterpret_cast<engine::FxSetMasterDatabaseFn>(platform::FindModuleSymbol(module_, "SetMasterDatabase")))
        attach(shell::InterfaceDatabase_GetDatabase());
    // The order fixes the indexes into found below, so a change here must be matched there and in
    // both the array size and the loop bound. fxSetDetail, index 3, must be present but is not
    // kept.
    static const char* const kRequired[] = {"fxGetNum",      "fxGetRef", "fxSetPlayer",         "fxSetDetail",
                                            "fxSetAppFocus", "fxDelete", "fxSetCreateFunction", "fxCreatePropList",
                                            "fxFreePropList"};
    void* found[9] = {};
    for (int i = 0; i < 9; ++i) {
        found[i] = platform::FindModuleSymbol(module_, kRequired[i]);
        if (!found[i]) {
            Print(client, (std::string("ClientFX: the module lacks ") + kRequired[i]).c_str());
            return false; // the module stays loaded until the next unload
        }
    }
    auto getNum = reinterpret_cast<engine::FxGetNumFn>(found[0]);
    auto getRef = reinterpret_cast<engine::FxGetRefFn>(found[1]);
    setPlayer_ = reinterpret_cast<engine::FxSetPlayerFn>(found[2]);
    setAppFocus_ = reinterpret_cast<engine::FxSetAppFocusFn>(found[4]);
    delete_ = reinterpret_cast<engine::FxDeleteFn>(found[5]);
    setCreateFunction_ = reinterpret_cast<engine::FxSetCreateFunctionFn>(found[6]);
    createPropList_ = reinterpret_cast<engine::FxCreatePropListFn>(found[7]);
    freePropList_ = reinterpret_cast<engine::FxFreePropListFn>(found[8]);
    // Optional: without it Journal answers null and loading still succeeds.
    journal_ = reinterpret_cast<engine::FxJournalFn>(platform::FindModuleSymbol(module_, "fxJournal"));
    const std::uint32_t count = getNum();
    try {
        references_.resize(count);
    } catch (const std::bad_alloc&) {
        references_.clear();
        return true; // no FX types: every effect fails to load
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        references_[i] = getRef(i);
        // Forces an end on the name, because the lookups read it up to a zero.
        references_[i].name[engine::FxReference::kNameLength - 1] = 0;
    }
    return true;
}

// Stops at the first file that cannot be opened. The module and the groups read so far then stay
// loaded until Unload.
bool ClientFXDB::Init(engine::ILTClient* client) {
    if (!LoadFxModule(client)) return false;
    engine::FileListEntry* list = nullptr;
    if (!client || client->GetFileList("ClientFX", &list) != engine::LT_OK) return false;
    bool ok = true;
    for (engine::FileListEntry* entry = list; entry; entry = entry->next) {
        if (entry->kind != 1) continue;
        const std::string& name = entry->name;
        const std::size_t slash = name.find_last_of("\\/");
        // The extension is sought in the last path part only, so a dot in a folder name does not
        // count: "a.fxf/readme" is passed over, while "fx/a.b.FXF" is taken.
        const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        const std::size_t dot = base.rfind('.');
        if (dot == std::string::npos || !SameText(base.c_str() + dot, ".fxf")) continue;
        if (!ParseFxfFile(client, name.c_str())) {
            ok = false;
            break;
        }
    }
    // Reached after a failed file too, so the listing is released either way.
    client->FreeFileList(list);
    return ok;
}

// Malformed content does not show in the result, since ParseStream reports none; groups read
// before the error are kept.
bool ClientFXDB::ParseFxfFile(engine::ILTClient* client, const char* fileName) {
    engine::ILTStream* stream = nullptr;
    if (!client || client->OpenResourceFile(fileName, &stream) != engine::LT_OK || !stream) return false;
    ParseStream(client, stream);
    stream->Release();
    return true;
}

void ClientFXDB::ParseStream(engine::ILTClient* client, engine::ILTStream* stream) {
    FxfReader in(stream, client);
    // Remembers where this stream's groups begin, so the last loop leaves the groups of earlier
    // files as they are.
    const std::size_t firstNew = groups_.size();
    // One buffer serves the effects in turn. It is reset for each, so that no value of the
    // previous effect shows through.
    std::vector<engine::FxProperty> buffer(kMaxProperties);
    std::uint32_t groupCount = 0;
    in.ReadUnsigned(groupCount);
    // The smallest effect takes 12 lines of at least two characters, or 200 bytes.
    const std::uint32_t minEffect = in.IsText() ? 24 : 200;
    for (std::uint32_t g = 0; g < groupCount && !in.Failed(); ++g) {
        auto group = std::make_unique<FxGroup>();
        std::string name;
        std::uint32_t effectCount = 0, phaseMs = 0;
        if (in.IsText()) {
            in.ReadWord(name, 127, 0);
            in.ReadUnsigned(effectCount);
        } else {
            in.ReadUnsigned(effectCount);
            in.ReadWord(name, 127, 128);
        }
        in.ReadUnsigned(phaseMs);
        if (in.Failed()) break;
        // Checked before the resize, so a damaged count cannot ask for huge memory. With 2400
        // bytes of text left, at most 100 effects are accepted.
        if (effectCount > in.Remaining() / minEffect) {
            in.Fail("a group names more effects than the file holds");
            break;
        }
        std::snprintf(group->name, sizeof group->name, "%s", name.c_str());
        // The file gives milliseconds: 1500 becomes 1.5 seconds.
        group->phaseLength = float(phaseMs) * 0.001f;
        group->effects.resize(effectCount);
        for (FxData& fx : group->effects) {
            if (in.Failed()) break;
            std::fill(buffer.begin(), buffer.end(), engine::FxProperty());
            std::string type;
            if (!in.ReadWord(type, 127, 128)) break;
            // Only the part before a semicolon names the type. An unknown type leaves fx.type
            // null, yet the effect's remaining fields are still read to keep the stream in step.
            type = type.substr(0, type.find(';'));
            fx.type = FindReference(type.c_str());
            std::int32_t linked = 0;
            std::string node;
            in.ReadUnsigned(fx.id);
            in.ReadSigned(linked);
            // Only the low byte counts, so 256 means not linked.
            fx.linked = (linked & 0xFF) != 0;
            in.ReadUnsigned(fx.linkedId);
            in.ReadWord(node, 31, 32);
            std::snprintf(fx.linkNode, sizeof fx.linkNode, "%s", node.c_str());
            // An effect cannot follow itself, so such a link is dropped.
            if (fx.linked && fx.linkedId == fx.id) fx.linked = false;
            std::uint32_t value = 0, propertyCount = 0;
            in.ReadFloat(fx.startTime);
            in.ReadFloat(fx.endTime);
            if (!std::isfinite(fx.startTime)) fx.startTime = 0; // the phase's clock never meets such a time
            if (!std::isfinite(fx.endTime)) fx.endTime = 0;
            in.ReadUnsigned(value);
            // Three entries in text or 12 bytes in binary are passed over to reach the property
            // count.
            if (in.IsText()) {
                in.Skip(0);
                in.Skip(0);
                in.Skip(0);
            } else {
                in.Skip(12);
            }
            in.ReadUnsigned(propertyCount);
            if (in.Failed()) break;
            // Guards the fixed buffer, which holds exactly kMaxProperties entries.
            if (propertyCount > kMaxProperties) {
                in.Fail("an effect has more than 512 properties");
                break;
            }
            std::uint32_t read = 0;
            while (read < propertyCount && ReadProperty(in, buffer[read])) ++read;
            if (in.Failed()) break;
            // The module makes property objects by table index, not by name. Without a type or a
            // module the effect stays in the group with null properties.
            const int index = fx.type ? FindReferenceIndex(fx.type->name) : -1;
            if (index < 0 || !createPropList_) continue;
            fx.properties = createPropList_(index);
            if (!fx.properties) continue;
            // The times are clamped before the lifetime is taken from them: in a phase of 2
            // seconds, 0.5 to 3 becomes 0.5 to 2, a lifetime of 1.5.
            fx.startTime = std::clamp(fx.startTime, 0.0f, group->phaseLength);
            fx.endTime = std::clamp(fx.endTime, 0.0f, group->phaseLength);
            fx.properties->SetLifetime(fx.endTime - fx.startTime, value);
            // A refused list goes back to the module at once. The effect stays without properties,
            // and its base keys keep their defaults.
            if (!fx.properties->SetProperties(buffer.data(), read)) {
                if (freePropList_) freePropList_(fx.properties);
                fx.properties = nullptr;
                continue;
            }
            ApplyBaseKeys(fx, buffer.data(), read);
        }
        // Linked effects after the effects they are linked to.
        std::vector<FxData>& list = group->effects;
        // A swap can bring another linked effect forward, so passes repeat until none swaps. With
        // 3 linked to 2 and 2 linked to 1, the order 3, 2, 1 becomes 1, 3, 2 and then 1, 2, 3
        // within the second pass. The limit on passes ends a circle, such as 1 and 2 linked to
        // each other, which would swap forever.
        for (std::size_t pass = 0; pass < list.size(); ++pass) {
            bool swapped = false;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!list[i].linked) continue;
                for (std::size_t j = i + 1; j < list.size(); ++j) {
                    if (list[j].id == list[i].linkedId) {
                        std::swap(list[i], list[j]);
                        swapped = true;
                        break;
                    }
                }
            }
            if (!swapped) break;
        }
        // Also reached when an effect failed to read: the group is kept, with defaults in the
        // effects not reached.
        groups_.push_back(std::move(group));
    }
    for (std::size_t g = firstNew; g < groups_.size(); ++g) {
        FxGroup& group = *groups_[g];
        // Allows a hundredth of a second for rounding: in a phase of 2 seconds, 0 to 1.995 spans
        // it and 0 to 1.95 does not.
        for (FxData& fx : group.effects) fx.spansPhase = fx.endTime - fx.startTime >= group.phaseLength - 0.01f;
    }
}

// Running effects stop first, then the property objects are freed through the module, and only
// then is it closed. A second call finds nothing left to release, so the destructor may follow an
// explicit Unload.
void ClientFXDB::Unload() {
    // The effect objects and property objects are the module's: none may outlive it.
    if (module_) ClientFX_StopEveryManager();
    references_.clear();
    for (auto& group : groups_)
        for (FxData& fx : group->effects) {
            if (fx.properties && freePropList_) freePropList_(fx.properties);
            fx.properties = nullptr;
        }
    groups_.clear();
    FreeModule();
}

// The pointer leads into references_ and holds until the next LoadFxModule or Unload.
const engine::FxReference* ClientFXDB::FindReference(const char* name) const {
    const int index = FindReferenceIndex(name);
    return index < 0 ? nullptr : &references_[std::size_t(index)];
}

int ClientFXDB::FindReferenceIndex(const char* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < references_.size(); ++i)
        if (SameText(references_[i].name, name)) return int(i);
    return -1;
}

// An empty name finds nothing. When files repeat a name, the group loaded first wins.
const FxGroup* ClientFXDB::FindGroup(const char* name) const {
    if (!name || !*name) return nullptr;
    for (const auto& group : groups_)
        if (SameText(group->name, name)) return group.get();
    return nullptr;
}

void ClientFXDB::SetAppFocus(bool focus) {
    if (setAppFocus_) setAppFocus_(focus);
}

// Effect objects go back through the module's own entry point; without a module the call does
// nothing.
void ClientFXDB::DeleteFx(engine::FxBaseObject* object) {
    if (delete_ && object) delete_(object);
}

std::intptr_t ClientFXDB::SetCreateFunction(engine::FxCreateCallback callback, void* user) {
    return setCreateFunction_ ? setCreateFunction_(callback, user) : 0;
}

ClientFXDB& ClientFXDB_Instance() {
    static ClientFXDB library;
    return library;
}
