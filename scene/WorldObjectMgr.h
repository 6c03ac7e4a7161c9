// The world object manager: the objects the server lists (INLMSG_WORLD_OBJECT_ADD, _REMOVE, _RESET),
// keyed by their server id, with their engine objects and kind bits, walked in the order they were
// listed. One instance, reached through g_pWorldObjectMgr while it lives; it also ends following on
// the server's INLMSG_PLAYER_FOLLOWSTOP.
#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "hudlib/HUDEventSink.h"
#include "scene/WorldObjectEntry.h"

class WorldObjectMgr : public CHUDEventSink {
public:
    static constexpr std::uint32_t kMsgObjectAdd = 675;    // INLMSG_WORLD_OBJECT_ADD
    static constexpr std::uint32_t kMsgObjectRemove = 676; // INLMSG_WORLD_OBJECT_REMOVE
    static constexpr std::uint32_t kMsgObjectReset = 677;  // INLMSG_WORLD_OBJECT_RESET
    static constexpr std::uint32_t kMsgFollowStop = 75;    // INLMSG_PLAYER_FOLLOWSTOP

    // Becomes g_pWorldObjectMgr and subscribes to the four messages.
    WorldObjectMgr();
    // Withdraws the subscriptions and clears g_pWorldObjectMgr.
    ~WorldObjectMgr() override;
    WorldObjectMgr(const WorldObjectMgr&) = delete;
    WorldObjectMgr& operator=(const WorldObjectMgr&) = delete;

    // Lists the object; an id already listed keeps its first entry. False for a duplicate.
    bool Add(std::uint64_t serverId, engine::HOBJECT object, std::uint32_t typeBits);
    // Unknown ids change nothing.
    void Remove(std::uint64_t serverId);
    void Clear();

    engine::HOBJECT GetObjectById(std::uint64_t serverId) const;
    const WorldObjectEntry* FindEntry(std::uint64_t serverId) const;
    // The server id of the first entry with that engine object; 0 when none.
    std::uint64_t GetServerId(engine::HOBJECT object) const;
    // True when the first entry with that engine object has a bit of the mask.
    bool HasType(engine::HOBJECT object, std::uint32_t mask) const;
    bool IsListed(engine::HOBJECT object) const;
    // Empties the list, then appends every entry sharing a bit with the mask, in listing order.
    void CollectByType(std::vector<WorldObjectEntry>& out, std::uint32_t mask) const;
    // The nearest object sharing a bit with the mask within the distance (inclusive); on equal
    // distances the one listed last wins. Null when none.
    engine::HOBJECT FindNearest(const engine::LTVector& position, std::uint32_t mask, float maxDistance) const;
    std::size_t Count() const { return entries_.size(); }

    // The bus callback of the four messages: 1 for them, else 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

private:
    const WorldObjectEntry* FindByObject(engine::HOBJECT object) const;

    std::list<WorldObjectEntry> entries_; // listing order
    std::unordered_map<std::uint64_t, std::list<WorldObjectEntry>::iterator> index_;
};

// Null before the scene singletons exist and after their teardown.
extern WorldObjectMgr* g_pWorldObjectMgr;
