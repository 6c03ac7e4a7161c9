/*
 * Keeps client-side model objects in entries_ and builds them from model templates. GetOrCreate is
 * the way in: it makes the object on first use and later changes that same object when another
 * template is asked for. An effect group named by the template is played with the object as its
 * parent, so a change of model also changes the effect.
 */
#include "scene/ClientModelSet.h"

#include <algorithm>
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ModelTemplate.h"
#include "engine/ClientFX.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ObjectCreateRecord.h"
#include "scene/CClientFXMgr.h"
#include "services/system/ModelCreateRequest.h"
#include "shell/EngineInterfaces.h"

namespace {

const ModelTemplate* FindTemplate(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetModelTemplate(id) : nullptr;
}

// The zero position and default rotation go with the parent set here. An empty group name means
// the template has no effect.
void AttachEffect(engine::HOBJECT object, const std::string& group) {
    if (group.empty() || !g_pClientFXMgr) return;
    engine::ClientFXCreateRecord record(group.c_str(), 1, engine::LTVector(), engine::LTRotation());
    record.parent = object;
    g_pClientFXMgr->CreateFx(record, true);
}

} // namespace

ClientModelSet& ClientModelSet_Instance() {
    static ClientModelSet set;
    return set;
}

engine::HOBJECT ClientModelSet::CreateModel(std::int32_t templateId) {
    const ModelTemplate* model = FindTemplate(templateId);
    if (!model || !g_pLTClient) return engine::kNullObject;
    engine::ObjectCreateRecord record;
    record.Clear();
    record.objectType = 1;
    FillModelCreateRequest(record, model);
    const engine::HOBJECT object = g_pLTClient->SpawnClientObject(record);
    // The effect needs an existing object as its parent, so it follows a successful spawn.
    if (object != engine::kNullObject) AttachEffect(object, model->effectGroup);
    return object;
}

engine::HOBJECT ClientModelSet::ChangeModel(Entry& entry, std::int32_t templateId) {
    const ModelTemplate* old = FindTemplate(entry.templateId);
    const std::string oldEffect = old ? old->effectGroup : std::string();
    const ModelTemplate* model = FindTemplate(templateId);
    // An unknown template returns before anything is touched, so the entry keeps its model and
    // effect.
    if (!model) return engine::kNullObject;
    engine::ObjectCreateRecord record;
    record.objectType = 1;
    FillModelCreateRequest(record, model);
    if (g_pLTCommon && entry.object != engine::kNullObject) g_pLTCommon->ChangeObjectFiles(entry.object, record);
    // The call names the object and not the effect, so it must come before the new effect is
    // attached to the same object.
    if (!oldEffect.empty() && g_pClientFXMgr) g_pClientFXMgr->OnObjectRemoved(entry.object);
    AttachEffect(entry.object, model->effectGroup);
    entry.templateId = templateId;
    return entry.object;
}

// The first entry of kind 1 decides. Asking for 5 and then for 7 gives the same object handle
// twice, the second time with the files of template 7.
engine::HOBJECT ClientModelSet::GetOrCreate(std::int32_t templateId) {
    for (Entry& entry : entries_) {
        if (entry.kind != 1) continue;
        if (entry.templateId != templateId) return ChangeModel(entry, templateId);
        return entry.object;
    }
    const engine::HOBJECT object = CreateModel(templateId);
    entries_.push_back({1, object, templateId});
    return object;
}

void ClientModelSet::RemoveKind1() {
    for (const Entry& entry : entries_) {
        if (entry.kind != 1) continue;
        if (g_pLTClient && entry.object != engine::kNullObject) g_pLTClient->DeleteClientObject(entry.object);
        return;
    }
}

// Drops every entry with this object from the list; the engine object itself is not deleted here.
void ClientModelSet::Remove(engine::HOBJECT object) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [object](const Entry& e) { return e.object == object; }),
                   entries_.end());
}
