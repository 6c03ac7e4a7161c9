// The client effects manager: plays effect groups of the effects database as instances whose effect
// objects the effects module makes. The world manager registers itself in g_pClientFXMgr; the HUD
// effects manager owns a second one. Both take their instances from one pool and number them with one
// counter.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/ClientFX.h"
#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "scene/ClientFXHandle.h"
#include "scene/ClientFXInstance.h"

namespace engine {
class ILTClient;
}

struct FxData;
using ClientFXCreateRecord = engine::ClientFXCreateRecord;

class CClientFXMgr {
public:
    static constexpr float kDefaultMaxDistanceSquared = 36000000.0f;

    // The world manager: registers itself as g_pClientFXMgr.
    explicit CClientFXMgr(engine::ILTClient* client = nullptr);
    // The HUD manager: no client interface, not the world instance.
    struct NotWorld {};
    explicit CClientFXMgr(NotWorld);
    ~CClientFXMgr();
    CClientFXMgr(const CClientFXMgr&) = delete;
    CClientFXMgr& operator=(const CClientFXMgr&) = delete;

    bool Init(engine::ILTClient* client, bool world);
    void SetCamera(engine::HOBJECT camera) { camera_ = camera; }
    engine::HOBJECT GetCamera() const { return camera_; }
    void ResetSettings();
    void SetDetailLevel(std::int32_t level);
    std::int32_t GetDetailLevel() const { return detailLevel_; }
    void SetDistanceLevel(std::int32_t level);
    void ApplyDistanceLevel(std::int32_t level);
    void RestoreDistanceLevel();
    std::int32_t GetDistanceLevel() const { return distanceLevel_; }
    float GetMaxDistanceSquared() const { return maxDistanceSquared_; }

    // Creating and stopping.
    ClientFXInstance* CreateFx(const ClientFXCreateRecord& record, bool startNow, bool pending = false);
    bool CreateFxWithHandle(ClientFXHandle* handle, const ClientFXCreateRecord& record, bool startNow,
                            bool pending = false);
    void ShutdownInstance(ClientFXInstance* instance, bool leaveBehind);
    void StopFxByName(const char* name, engine::HOBJECT object, const char* suffix, bool leaveBehind);
    ClientFXInstance* FindLoopFx(const char* name, engine::HOBJECT object, const char* suffix) const;
    void AddLoopFx(ClientFXInstance* instance, const char* name, const char* suffix);
    void StopLoopFx(const char* name, engine::HOBJECT object, const char* suffix, bool leaveBehind);
    void StopLoopInstance(ClientFXInstance* instance, bool leaveBehind);
    bool OnObjectRemoved(engine::HOBJECT object);
    void StopAll();
    void StopAllAndClearLoops();
    // Before the effects module goes away: every instance, active and pending, and the loop table.
    void StopEverything();

    // Engine messages: a special-effect message (form number first) and a message of the given form.
    void HandleFxMessage(engine::HOBJECT object, engine::MessageReader* message);
    void HandleFxForm(std::uint32_t form, engine::HOBJECT object, engine::MessageReader* message);

    // Frame.
    bool Update(bool appFocus);
    bool Render(bool appFocus);

    // HUD support.
    void SetInstanceFxPositions(ClientFXInstance* instance, const engine::LTVector& position,
                                const engine::LTVector& alternative);
    // Called for every instance as it is released (the HUD effects manager forgets its names).
    void SetReleaseHook(std::function<void(ClientFXInstance*)> hook) { releaseHook_ = std::move(hook); }

    // Model pictures.
    void UpdateObjectFX(engine::HOBJECT object, engine::HOBJECT camera);
    bool CollectObjectFX(engine::HOBJECT object, engine::HOBJECT camera, std::vector<engine::HOBJECT>& objects,
                         std::vector<ClientFXInstance*>* instances);

    // The effects module's create callback: the record goes into the pending list.
    static bool FxCreateCallback(const ClientFXCreateRecord& record, bool startNow, void* manager);

    const std::list<ClientFXInstance*>& ActiveList() const { return active_; }
    const std::list<ClientFXInstance*>& PendingList() const { return pending_; }
    std::size_t LoopCount() const { return loops_.size(); }
    // The name of the last group asked for (played or not).
    const char* GetLastCreatedName() const { return lastRequested_; }

private:
    void RegisterCallback();
    bool IsActive(const ClientFXInstance* instance) const;
    bool CreateEffect(ClientFXInstance& instance, const FxData& fx);
    void RemoveEffect(ClientFXInstance& instance, std::list<ClientFXEffectNode>::iterator node);
    void RemoveAllEffects(ClientFXInstance& instance);
    void ReleaseInstance(ClientFXInstance* instance);
    void StepSpan(ClientFXInstance& instance, float t0, float t1);
    void Advance(ClientFXInstance& instance, float dt);
    void ApplyStartOffset(engine::FxBaseObject* object, const FxData& fx);
    void Cull(ClientFXInstance& instance, const engine::LTVector& cameraPosition);
    void Suspend(ClientFXInstance& instance);
    void Resume(ClientFXInstance& instance);
    void UpdateInstance(ClientFXInstance& instance, const engine::LTVector& cameraPosition, float dt);
    void ShowObject(engine::FxBaseObject* object, bool show);
    bool IsParentOrAttachment(engine::HOBJECT parent, const std::vector<engine::HOBJECT>& objects) const;
    std::vector<engine::HOBJECT> WithAttachments(engine::HOBJECT object) const;
    float DistanceSquaredToCamera(const engine::LTVector& position) const;

    std::int32_t detailLevel_ = 2;
    float maxDistanceSquared_ = kDefaultMaxDistanceSquared;
    engine::ILTClient* client_ = nullptr;
    std::list<ClientFXInstance*> active_;
    std::list<ClientFXInstance*> pending_;
    bool disabled_ = false;
    bool goreAllowed_ = true;
    engine::HOBJECT camera_ = engine::kNullObject;
    std::multimap<std::string, ClientFXInstance*> loops_;
    std::int32_t distanceLevel_ = 1;
    std::function<void(ClientFXInstance*)> releaseHook_;
    char lastRequested_[32] = {};
};

extern CClientFXMgr* g_pClientFXMgr;
// The pause value of the "PauseFx" console variable, as last read by an update.
std::int32_t ClientFX_PauseValue();
// Whether the detail table lets an effect of detail d be made at the manager's detail level.
bool ClientFX_DetailAllows(std::int32_t effectDetail, std::int32_t managerLevel);
// Stops every instance of every manager (active and pending) and empties their loop tables: called
// before the effects module is unloaded, so that no effect object outlives it.
void ClientFX_StopEveryManager();
// Makes ClientFXGroupSetCamera's render: sets every effect object's camera and renders it.
void ClientFXGroupSetCamera(ClientFXInstance* instance, engine::HOBJECT camera);
