// The world object manager: the engine objects the client lists, with their server ids and types.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/LTMessage.h"

class WorldObjectMgr {
public:
    void Add(engine::HOBJECT object, std::uint64_t serverId, std::uint32_t typeBits);
    void Remove(engine::HOBJECT object) { objects_.erase(object); }
    // 0 when the object is not listed.
    std::uint64_t GetServerId(engine::HOBJECT object) const;
    // True when the listed object's type bits meet the mask.
    bool HasType(engine::HOBJECT object, std::uint32_t mask) const;
    bool IsListed(engine::HOBJECT object) const { return objects_.count(object) != 0; }
    void Clear() { objects_.clear(); }

    // The listed object with that server id (null when none).
    engine::HOBJECT GetObjectById(std::uint64_t serverId) const;

private:
    struct Entry {
        std::uint64_t serverId = 0;
        std::uint32_t typeBits = 0;
    };
    std::unordered_map<engine::HOBJECT, Entry> objects_;
};

WorldObjectMgr& WorldObjectMgr_Instance();
