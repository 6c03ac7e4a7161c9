#include "scene/SFXMgr.h"

#include <algorithm>

#include "engine/LTMessage.h"

namespace {
SFXMgr* g_sfxMgr = nullptr;
}

SFXMgr::SFXMgr(engine::ILTClient* client) : client_(client) {
    g_sfxMgr = this;
}

SFXMgr::~SFXMgr() {
    if (g_sfxMgr == this) g_sfxMgr = nullptr;
}

SFXMgr* SFXMgr::Instance() {
    return g_sfxMgr;
}

void SFXMgr::Update() {
    ++updates_;
}

bool SFXMgr::CreateFromMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return false;
    Effect effect;
    effect.object = object;
    effect.type = message->TakeBits(8);
    if (message->Overrun()) return false;
    effects_.push_back(effect);
    return true;
}

void SFXMgr::OnObjectRemoved(engine::HOBJECT object) {
    effects_.erase(
        std::remove_if(effects_.begin(), effects_.end(), [object](const Effect& e) { return e.object == object; }),
        effects_.end());
}

void SFXMgr::OnModelKey(engine::HOBJECT object, const char* key) {
    for (auto& effect : effects_)
        if (effect.object == object) effect.modelKeys.emplace_back(key ? key : "");
}
