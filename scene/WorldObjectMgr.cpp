#include "scene/WorldObjectMgr.h"

void WorldObjectMgr::Add(engine::HOBJECT object, std::uint64_t serverId, std::uint32_t typeBits) {
    objects_[object] = Entry{serverId, typeBits};
}

std::uint64_t WorldObjectMgr::GetServerId(engine::HOBJECT object) const {
    const auto it = objects_.find(object);
    return it == objects_.end() ? 0 : it->second.serverId;
}

bool WorldObjectMgr::HasType(engine::HOBJECT object, std::uint32_t mask) const {
    const auto it = objects_.find(object);
    return it != objects_.end() && (it->second.typeBits & mask) != 0;
}

WorldObjectMgr& WorldObjectMgr_Instance() {
    static WorldObjectMgr manager;
    return manager;
}

engine::HOBJECT WorldObjectMgr::GetObjectById(std::uint64_t serverId) const {
    for (const auto& entry : objects_)
        if (entry.second.serverId == serverId) return entry.first;
    return engine::kNullObject;
}
