// The effects module. FX types:
//  "Marker"   an engine object drawn as a coloured square: properties "Color" (four floats, 0..1),
//             "Size" (float, world units), "Layer" (integer, HUD draw layer) and "Texture" (an image the
//             object is made with, drawn in place of the square, as wide as it); it follows its parent
//             while it has one, else stays at its position, moved along x by the create record's offset.
//  "Starter"  draws nothing; on its first update it asks the shell to play the group its property
//             "Group" names, through the create callback.
//             While shutting down it takes "FadeTime" seconds (default 0) to finish.
//  "Fallback" refuses to start and names the group of its property "Replacement" instead (unless its
//             instance carries the no-replacement flag).
// Every effect object writes its operations to the module's journal.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ClientFX.h"
#include "engine/ILTClient.h"

// C linkage gives the exports unmangled names to look up, and default visibility keeps them
// exported when a build hides symbols.
#define FX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using engine::FxBaseObject;
using engine::FxObjectCreateRecord;
using engine::FxProperty;
using engine::FxPropertyList;

// Function-local, so the list exists from the first call on, whichever export or object writes
// first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Set together by fxSetCreateFunction; a Starter waits while the callback is null.
engine::FxCreateCallback g_createCallback = nullptr;
void* g_createUser = nullptr;
bool g_appFocus = true;

// Compares without regard to ASCII case. The loop stops at the first terminator, so the last test
// needs both to have ended: "size" matches "Size", but "Size" does not match "Sizes".
bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return *a == *b;
}

// The properties of one effect, as every FX type reads them.
class PropertyList : public FxPropertyList {
public:
    void SetLifetime(float seconds, std::uint32_t value) override {
        lifetime = seconds;
        value_ = value;
    }
    // Applies entries in list order, so a later duplicate wins; an unknown name or a wrong type
    // leaves the default. A non-zero integer "Refuse" fails at once, with the entries before it
    // already applied. Texts are cut at the field's size, so one that fills its field needs no
    // terminator.
    bool SetProperties(const FxProperty* list, std::uint32_t count) override {
        for (std::uint32_t i = 0; i < count; ++i) {
            const FxProperty& p = list[i];
            if (SameName(p.name, "Refuse") && p.type == 1 && p.value.integer != 0) return false;
            if (SameName(p.name, "Color") && p.type == 5)
                for (int k = 0; k < 4; ++k) color[k] = std::clamp(p.value.quad[k], 0.0f, 1.0f);
            else if (SameName(p.name, "Size") && p.type == 2)
                size = p.value.number;
            else if (SameName(p.name, "FadeTime") && p.type == 2)
                fadeTime = p.value.number;
            else if (SameName(p.name, "Layer") && p.type == 1)
                layer = std::uint8_t(p.value.integer);
            else if (SameName(p.name, "Group") && (p.type == 0 || p.type == 3 || p.type == 7))
                group.assign(p.value.text, strnlen(p.value.text, sizeof p.value.text));
            else if (SameName(p.name, "Replacement") && (p.type == 0 || p.type == 3 || p.type == 7))
                replacement.assign(p.value.text, strnlen(p.value.text, sizeof p.value.text));
            else if (SameName(p.name, "Texture") && (p.type == 0 || p.type == 3 || p.type == 7))
                texture.assign(p.value.text, strnlen(p.value.text, sizeof p.value.text));
        }
        return true;
    }

    float color[4] = {1, 1, 1, 1};
    float size = 1;
    float fadeTime = 0; // seconds a shutting-down marker takes to finish
    std::string group;
    std::string replacement;
    std::string texture;

private:
    std::uint32_t value_ = 0;
};

// Common base that writes one journal line per operation, made of kind, effect id and operation,
// such as "Marker 7 Init". Derived types call the base method first, so a start that fails
// afterwards is still recorded.
class JournalObject : public FxBaseObject {
public:
    explicit JournalObject(const char* kind) : kind_(kind) {}
    // Copies what later updates need out of the record. The list is kept by pointer, so it must
    // outlive the object. The id has to be set before Note, which prints it.
    bool Init(engine::ILTClient* c, FxObjectCreateRecord& record, FxPropertyList* list) override {
        client = c;
        id_ = record.effectId;
        properties = list;
        parent = record.parent;
        camera = record.camera;
        position = record.position;
        Note("Init");
        return true;
    }
    void Term() override { Note("Term"); }
    void Update(float seconds) override {
        char text[48];
        std::snprintf(text, sizeof text, "Update %.3f", double(seconds));
        Note(text);
        elapsed += seconds;
    }
    void SuspendedUpdate(float) override { Note("SuspendedUpdate"); }
    bool IsVisibleWhileSuspended() override { return false; }
    void Render() override { Note("Render"); }
    // Nothing to wind down by default; Marker overrides this to wait for its fade.
    bool IsFinishedShuttingDown() override { return true; }
    void SetDetailLevel(std::int32_t level) override { Note(("Detail " + std::to_string(level)).c_str()); }

protected:
    void Note(const char* what) { Journal().push_back(kind_ + " " + std::to_string(id_) + " " + what); }
    // An unchecked cast: it holds for lists from fxCreatePropList, which makes a PropertyList for
    // each type. A null list stays null.
    const PropertyList* List() const { return static_cast<const PropertyList*>(properties); }

    std::string kind_;
    std::uint32_t id_ = 0;
};

class Marker : public JournalObject {
public:
    Marker() : JournalObject("Marker") {}
    bool Init(engine::ILTClient* c, FxObjectCreateRecord& record, FxPropertyList* list) override {
        JournalObject::Init(c, record, list);
        if (!client || !List()) return false;
        position.x += record.offset; // a horizontal offset (the digits of a damage number) moves it aside
        engine::ObjectCreateRecord create;
        create.objectType = 0;
        create.position = position;
        // The parent's position goes into the create record only; the member position catches up
        // in the first Update.
        if (parent) client->QueryObjectPosition(parent, &create.position);
        const float size = List()->size;
        create.scale = engine::LTVector{size, size, size};
        engine::ObjectCreateRecord::SetName(create.textureNames[0], List()->texture.c_str());
        object = client->SpawnClientObject(create);
        if (!object) return false;
        const float* rgba = List()->color;
        client->SetObjectColor(object, rgba[0], rgba[1], rgba[2], rgba[3]);
        return true;
    }
    // Clearing the handle keeps a second Term from deleting the object again and makes a later
    // Update return early.
    void Term() override {
        JournalObject::Term();
        if (client && object) client->DeleteClientObject(object);
        object = engine::kNullObject;
    }
    // With the default FadeTime of 0 this is true at once. With 0.5 and updates of 0.2 seconds it
    // turns true after the third, at about 0.6.
    bool IsFinishedShuttingDown() override { return List() && fading_ >= List()->fadeTime; }
    void Update(float seconds) override {
        JournalObject::Update(seconds);
        // Counts only time spent under the shutdown flag; an update without it starts the fade
        // again from 0.
        if (state & kShuttingDown)
            fading_ += seconds;
        else
            fading_ = 0;
        if (!client || !object) return;
        // Stored in the member, so a marker whose parent becomes null stays at the last position
        // held.
        if (parent) client->QueryObjectPosition(parent, &position);
        client->MoveObjectTo(object, position, 0);
    }

private:
    float fading_ = 0;
};

class Starter : public JournalObject {
public:
    Starter() : JournalObject("Starter") {}
    bool Init(engine::ILTClient* c, FxObjectCreateRecord& record, FxPropertyList* list) override {
        JournalObject::Init(c, record, list);
        // The base does not keep the rotation, and the group started later needs it.
        rotation_ = record.rotation;
        return List() != nullptr;
    }
    void Update(float seconds) override {
        JournalObject::Update(seconds);
        // A missing callback or empty group leaves started_ false, so the next update tries again.
        if (started_ || !g_createCallback || !List() || List()->group.empty()) return;
        // Set before the call, so a refused group is not asked for again, nor is a second one
        // started if the callback leads back here.
        started_ = true;
        engine::ClientFXCreateRecord record(List()->group.c_str(), 0, position, rotation_);
        record.parent = parent;
        const bool made = g_createCallback(record, true, g_createUser);
        Note(made ? "Started" : "NotStarted");
    }

private:
    engine::LTRotation rotation_;
    bool started_ = false;
};

class Fallback : public JournalObject {
public:
    Fallback() : JournalObject("Fallback") {}
    // Always fails; the answer travels in the record. Only the no-replacement bit is copied from
    // the instance flags to the effect flags, and the other instance bits are masked off.
    bool Init(engine::ILTClient* c, FxObjectCreateRecord& record, FxPropertyList* list) override {
        JournalObject::Init(c, record, list);
        record.effectFlags |= record.instanceFlags & engine::ClientFXCreateRecord::kNoReplacement;
        // Longer names are cut to the record's buffer and stay terminated; without a list the
        // field is left as it came.
        if (List()) std::snprintf(record.replacement, sizeof record.replacement, "%s", List()->replacement.c_str());
        return false;
    }
};

// The factories give plain function pointers for the type table. The new object belongs to the
// caller, who returns it through fxDelete.
FxBaseObject* MakeMarker() {
    return new Marker;
}
FxBaseObject* MakeStarter() {
    return new Starter;
}
FxBaseObject* MakeFallback() {
    return new Fallback;
}

struct TypeEntry {
    const char* name;
    engine::FxCreateFn create;
};
// The position here is the type index that fxGetRef and fxCreatePropList take, so reordering
// entries renumbers the types. The count follows the array.
const TypeEntry kTypes[] = {{"Marker", &MakeMarker}, {"Starter", &MakeStarter}, {"Fallback", &MakeFallback}};
constexpr std::uint32_t kTypeCount = sizeof kTypes / sizeof kTypes[0];

} // namespace

FX_EXPORT void SetMasterDatabase(engine::InterfaceManager*) {
    Journal().push_back("SetMasterDatabase");
}

FX_EXPORT std::uint32_t fxGetNum() {
    return kTypeCount;
}

// An index past the table gives the reference as initialised, with no type filled in.
FX_EXPORT engine::FxReference fxGetRef(std::uint32_t index) {
    engine::FxReference reference{};
    if (index < kTypeCount) {
        std::snprintf(reference.name, sizeof reference.name, "%s", kTypes[index].name);
        reference.create = kTypes[index].create;
    }
    return reference;
}

FX_EXPORT void fxSetPlayer(engine::HOBJECT) {}

FX_EXPORT void fxSetDetail(std::int32_t) {}

FX_EXPORT void fxSetAppFocus(bool focus) {
    g_appFocus = focus;
}

// Objects are allocated in this module, so they are deleted here too.
FX_EXPORT void fxDelete(FxBaseObject* object) {
    delete object;
}

FX_EXPORT std::intptr_t fxSetCreateFunction(engine::FxCreateCallback callback, void* user) {
    g_createCallback = callback;
    g_createUser = user;
    return 1;
}

// Every type shares one list class, so the index is only checked for range: 0 to 2 give a new
// list, anything else null. The caller gives it back through fxFreePropList.
FX_EXPORT FxPropertyList* fxCreatePropList(std::int32_t typeIndex) {
    if (typeIndex < 0 || std::uint32_t(typeIndex) >= kTypeCount) return nullptr;
    return new PropertyList;
}

FX_EXPORT void fxFreePropList(FxPropertyList* list) {
    delete list;
}

// Hands out the live journal, which the module keeps owning. Later operations append to it and may
// move its strings, so references to single lines should not be held across calls.
FX_EXPORT std::vector<std::string>* fxJournal() {
    return &Journal();
}
