/*
 * Mirrors the server's object list from bus messages and answers lookups on it. OnMessage decodes
 * each message and passes it to Add, Remove or Clear, or stops following. The entries live in a
 * list that keeps the listing order, and a hash index maps each server id to its place there. The
 * two must change together. Lookups by id use the index, while those by engine object walk the
 * list.
 */
#include "scene/WorldObjectMgr.h"

#include <cmath>

#include "scene/PlayerMgr.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"

WorldObjectMgr* g_pWorldObjectMgr = nullptr;

namespace {

// The constructor and destructor both loop over this table, so each subscription made is also
// withdrawn.
constexpr std::uint32_t kMessages[] = {WorldObjectMgr::kMsgObjectAdd, WorldObjectMgr::kMsgObjectRemove,
                                       WorldObjectMgr::kMsgObjectReset, WorldObjectMgr::kMsgFollowStop};

} // namespace

WorldObjectMgr::WorldObjectMgr() {
    g_pWorldObjectMgr = this;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id,
                                       new DataLayerMemberHandler<WorldObjectMgr>(this, &WorldObjectMgr::OnMessage));
}

WorldObjectMgr::~WorldObjectMgr() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The pointer is cleared only if it still names this instance, so a newer manager is not
    // unhooked.
    if (g_pWorldObjectMgr == this) g_pWorldObjectMgr = nullptr;
}

bool WorldObjectMgr::Add(std::uint64_t serverId, engine::HOBJECT object, std::uint32_t typeBits) {
    if (index_.count(serverId)) return false;
    entries_.push_back(WorldObjectEntry{serverId, object, typeBits});
    // List iterators stay valid while other entries come and go, which is what allows storing them
    // in the index.
    index_.emplace(serverId, std::prev(entries_.end()));
    return true;
}

void WorldObjectMgr::Remove(std::uint64_t serverId) {
    const auto it = index_.find(serverId);
    if (it == index_.end()) return;
    // The entry goes first because its iterator is held in the index node that the next line
    // destroys.
    entries_.erase(it->second);
    index_.erase(it);
}

void WorldObjectMgr::Clear() {
    index_.clear();
    entries_.clear();
}

engine::HOBJECT WorldObjectMgr::GetObjectById(std::uint64_t serverId) const {
    const WorldObjectEntry* entry = FindEntry(serverId);
    return entry ? entry->object : engine::kNullObject;
}

const WorldObjectEntry* WorldObjectMgr::FindEntry(std::uint64_t serverId) const {
    const auto it = index_.find(serverId);
    // The pointer leads into the list and is valid only until that entry is removed or the list is
    // cleared.
    return it == index_.end() ? nullptr : &*it->second;
}

const WorldObjectEntry* WorldObjectMgr::FindByObject(engine::HOBJECT object) const {
    for (const WorldObjectEntry& entry : entries_)
        if (entry.object == object) return &entry;
    return nullptr;
}

std::uint64_t WorldObjectMgr::GetServerId(engine::HOBJECT object) const {
    const WorldObjectEntry* entry = FindByObject(object);
    return entry ? entry->serverId : 0;
}

bool WorldObjectMgr::HasType(engine::HOBJECT object, std::uint32_t mask) const {
    const WorldObjectEntry* entry = FindByObject(object);
    return entry && (entry->typeBits & mask) != 0;
}

bool WorldObjectMgr::IsListed(engine::HOBJECT object) const {
    return FindByObject(object) != nullptr;
}

void WorldObjectMgr::CollectByType(std::vector<WorldObjectEntry>& out, std::uint32_t mask) const {
    out.clear();
    for (const WorldObjectEntry& entry : entries_)
        if (entry.typeBits & mask) out.push_back(entry);
}

engine::HOBJECT WorldObjectMgr::FindNearest(const engine::LTVector& position, std::uint32_t mask,
                                            float maxDistance) const {
    engine::HOBJECT best = engine::kNullObject;
    float limit = maxDistance;
    for (const WorldObjectEntry& entry : entries_) {
        if (!(entry.typeBits & mask)) continue;
        // An object whose position cannot be had is not a candidate (it is not standing at the origin).
        engine::LTVector at;
        if (!g_pLTClient || g_pLTClient->QueryObjectPosition(entry.object, &at) != engine::LT_OK) continue;
        const float dx = at.x - position.x, dy = at.y - position.y, dz = at.z - position.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The limit shrinks to each hit, so later objects must be at least as near. With a maximum
        // of 100 and distances 80, 90, 80, the first is taken, the second refused and the third
        // replaces the first.
        if (distance <= limit) {
            best = entry.object;
            limit = distance;
        }
    }
    return best;
}

int WorldObjectMgr::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgObjectAdd: {
            if (!reader) return 1;
            // The reads must follow the order of the fields in the message: id, object, type bits.
            const std::uint64_t id = reader->TakeBits64(64);
            const engine::HOBJECT object = reader->TakeObject();
            const std::uint32_t bits = reader->TakeBits(32);
            // A message that ran short has yielded unreliable values, so it is dropped but still
            // reported as handled.
            if (!reader->Overrun()) Add(id, object, bits);
            return 1;
        }
        case kMsgObjectRemove: {
            if (!reader) return 1;
            const std::uint64_t id = reader->TakeBits64(64);
            if (!reader->Overrun()) Remove(id);
            return 1;
        }
        case kMsgObjectReset:
            Clear();
            return 1;
        case kMsgFollowStop:
            PlayerMgr_Instance().ClearFollowTarget();
            return 1;
        default:
            return 0;
    }
}
