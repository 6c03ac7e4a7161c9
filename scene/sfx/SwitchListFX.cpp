/*
 * Reads two lists of ids from a message and switches them through the global client. HandleMessage
 * only replaces the lists; SetNear applies them, and only when the wanted state differs from the
 * stored one.
 */
#include "scene/sfx/SwitchListFX.h"

#include "engine/ILTClient.h"
#include "shell/EngineInterfaces.h"

SwitchListFX::~SwitchListFX() = default;

bool SwitchListFX::InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return false;
    m_hServerObject = object;
    const bool read = HandleMessage(message);
    state_ = 0;
    SwitchGroups(false);
    return read;
}

bool SwitchListFX::HandleMessage(engine::MessageReader* message) {
    if (!message) return false;
    const std::uint32_t groups = message->TakeBits(8);
    // Starting from zero makes a later message replace the list instead of adding to it.
    groupCount_ = 0;
    for (std::uint32_t i = 0; i < groups && i < kMaxGroups; ++i) groups_[groupCount_++] = message->TakeBits(32);
    const std::uint32_t layers = message->TakeBits(8);
    layerCount_ = 0;
    for (std::uint32_t i = 0; i < layers && i < kMaxLayers; ++i)
        layers_[layerCount_++] = static_cast<std::uint8_t>(message->TakeBits(8));
    return true;
}

void SwitchListFX::SwitchGroups(bool on) {
    // Without a global client the ids are skipped.
    for (std::uint32_t i = 0; i < groupCount_; ++i)
        if (g_pLTClient) g_pLTClient->ChangeGroupState(groups_[i], on);
    state_ = 1;
}

void SwitchListFX::SwitchLayers(bool on) {
    for (std::uint32_t i = 0; i < layerCount_; ++i)
        if (g_pLTClient) g_pLTClient->ChangeLayerState(layers_[i], on);
}

void SwitchListFX::SetNear(bool near) {
    const std::uint8_t wanted = near ? 1 : 0;
    if (wanted == state_) return;
    SwitchLayers(!near);
    SwitchGroups(near);
    // Must come last, because SwitchGroups sets the state to 1 even when it turns the groups off.
    state_ = wanted;
}
