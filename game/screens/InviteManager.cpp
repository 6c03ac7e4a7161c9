/*
 * Subscribes one manager to a fixed set of message ids and acknowledges them. Init and OnMessage
 * read the same table, so an id added there is both subscribed and accepted.
 */
#include "game/screens/InviteManager.h"

#include "shell/DataLayer.h"

namespace {

constexpr std::uint32_t kMessages[] = {3, 4, 190, 191};

} // namespace

InviteManager& InviteManager_Instance() {
    static InviteManager manager;
    return manager;
}

int InviteManager::Init() {
    DataLayer& bus = DataLayer_Instance();
    for (std::uint32_t id : kMessages) bus.Subscribe(id, NewDataLayerMessageHandler(this, &InviteManager::OnMessage));
    return 1;
}

int InviteManager::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    for (std::uint32_t id : kMessages)
        if (id == messageId) return 1;
    return 0;
}
