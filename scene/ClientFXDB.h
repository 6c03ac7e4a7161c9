// The effects database: the effects module "ClientFX.fxd", its table of FX types and the effect groups
// of every ".fxf" file in the resource folder "ClientFX".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ClientFX.h"

namespace engine {
class ILTClient;
class ILTStream;
} // namespace engine

// One effect of a group.
struct FxData {
    const engine::FxReference* type = nullptr;    // null when the module knows no such type
    engine::FxPropertyList* properties = nullptr; // made by the module; null until made
    std::uint32_t id = 0;
    float startTime = 0; // seconds from the start of the phase, within [0, phase length]
    float endTime = 0;
    bool linked = false;
    std::uint32_t linkedId = 0;
    char linkNode[32] = {};
    bool spansPhase = false;
    float maxStartOffset = 0;
    bool randomizeStartOffset = false;
    bool smoothShutDown = true;
    std::int32_t detailLevel = 0;
    float startOffsetInterval = 0;
    bool isGore = false;
    bool disableAtDist = false;
    float visibleDistance = 0; // 0: not set
};

struct FxGroup {
    char name[128] = {};
    float phaseLength = 0; // seconds
    std::vector<FxData> effects;
};

class ClientFXDB {
public:
    static constexpr std::uint32_t kMaxProperties = 512;
    static constexpr std::size_t kLineLength = 2048;

    ClientFXDB() = default;
    ~ClientFXDB();
    ClientFXDB(const ClientFXDB&) = delete;
    ClientFXDB& operator=(const ClientFXDB&) = delete;

    // Loads the module and every ".fxf" file of "ClientFX"; false when the module, a required entry point,
    // the folder listing or a file could not be had.
    bool Init(engine::ILTClient* client);
    // Releases every group, the FX types and the module.
    void Unload();
    bool LoadFxModule(engine::ILTClient* client);
    // Reads one ".fxf" file of the resource tree; false only when it cannot be opened.
    bool ParseFxfFile(engine::ILTClient* client, const char* fileName);

    const engine::FxReference* FindReference(const char* name) const;
    int FindReferenceIndex(const char* name) const;
    const FxGroup* FindGroup(const char* name) const;
    void SetAppFocus(bool focus);
    void DeleteFx(engine::FxBaseObject* object);
    std::intptr_t SetCreateFunction(engine::FxCreateCallback callback, void* user);

    bool IsLoaded() const { return module_ != nullptr; }
    std::uint32_t ReferenceCount() const { return std::uint32_t(references_.size()); }
    const std::vector<std::unique_ptr<FxGroup>>& Groups() const { return groups_; }
    // The module's journal of effect-object operations (null without a module).
    std::vector<std::string>* Journal() const { return journal_ ? journal_() : nullptr; }
    // Where the module was loaded from.
    const std::string& ModulePath() const { return modulePath_; }
    // The private copy of a module that came from the resource tree ("" when there is none).
    static const std::string& TemporaryCopy();

    // Reads groups from a stream (the file's content) and appends them; the effects get property objects
    // only while a module is loaded. Console lines go to the client when it is given.
    void ParseStream(engine::ILTClient* client, engine::ILTStream* stream);

private:
    void FreeModule();

    void* module_ = nullptr;
    std::string modulePath_;
    engine::FxCreatePropListFn createPropList_ = nullptr;
    engine::FxFreePropListFn freePropList_ = nullptr;
    engine::FxSetPlayerFn setPlayer_ = nullptr; // kept, never called
    engine::FxSetAppFocusFn setAppFocus_ = nullptr;
    engine::FxDeleteFn delete_ = nullptr;
    engine::FxSetCreateFunctionFn setCreateFunction_ = nullptr;
    engine::FxJournalFn journal_ = nullptr;
    std::vector<engine::FxReference> references_;
    std::vector<std::unique_ptr<FxGroup>> groups_;
};

ClientFXDB& ClientFXDB_Instance();
