/*
 * Registers one shared manager with the data layer for messages 48 and 49, and answers 1 to those
 * two and 0 to others without reading the message body.
 */
#include "game/npc/NpcTalkManager.h"

#include "shell/DataLayer.h"

namespace {

constexpr std::uint32_t kShowNpcTalk = 48;
constexpr std::uint32_t kCloseNpcTalk = 49;

} // namespace

NpcTalkManager& NpcTalkManager_Instance() {
    static NpcTalkManager manager;
    return manager;
}

// Subscribes on every call, with no check for an earlier one.
int NpcTalkManager::Subscribe() {
    DataLayer& bus = DataLayer_Instance();
    bus.Subscribe(kShowNpcTalk, NewDataLayerMessageHandler(this, &NpcTalkManager::OnMessage));
    bus.Subscribe(kCloseNpcTalk, NewDataLayerMessageHandler(this, &NpcTalkManager::OnMessage));
    return 1;
}

int NpcTalkManager::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    return messageId == kShowNpcTalk || messageId == kCloseNpcTalk ? 1 : 0;
}
