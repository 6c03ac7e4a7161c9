/*
 * A first-in, first-out pool that lets engine objects be reused instead of deleted and created
 * again. Put hides an object and appends it; Take removes the front one, moves it and shows it.
 */
#include "scene/sfx/IdleObjectList.h"

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "shell/EngineInterfaces.h"

namespace {

// The last argument is the mask, so only bit 0 changes and the object's other flags stay.
void SetVisible(engine::HOBJECT object, bool visible) {
    if (g_pLTCommon && object) g_pLTCommon->ChangeObjectFlags(object, 0, visible ? 1u : 0u, 1u);
}

} // namespace

engine::HOBJECT IdleObjectList::Take(engine::ILTClient* client, const engine::LTVector& position) {
    if (objects_.empty()) return engine::kNullObject;
    const engine::HOBJECT object = objects_.front();
    objects_.erase(objects_.begin());
    // Moved while still hidden, so it does not appear at its old place. The client must not be
    // null once the list has entries.
    client->MoveObjectTo(object, position, 0);
    SetVisible(object, true);
    return object;
}

void IdleObjectList::Put(engine::HOBJECT object) {
    SetVisible(object, false);
    if (object) objects_.push_back(object);
}

void IdleObjectList::DeleteAll(engine::ILTClient* client) {
    if (client)
        for (engine::HOBJECT object : objects_) client->DeleteClientObject(object);
    objects_.clear();
}
