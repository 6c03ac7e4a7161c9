// The server's objects as the client knows them: the local character's record, other characters,
// world objects and scene objects. The local record keeps one address for the whole session of the
// manager (it is refilled in place); other records live until the server removes their object.
//
// Only the engine thread calls it. Worker threads must be handed copies (character id, record).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "datalayer/GroundItemRecord.h"
#include "datalayer/LocalObject.h"
#include "datalayer/ObjectRef.h"
#include "datalayer/ObjectTemplateRecord.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/WorldObjectRecord.h"

namespace engine {
class MessageReader;
}
namespace datalayer {
class DataIntake;
}

class CServerObjectMgr {
public:
    // Record kinds that follow the shell's prefix of INLMSG_WORLD_OBJECT_ADD.
    enum RecordKind : std::uint8_t { kNoRecord = 0, kWorldObject = 1, kCharacter = 2, kSceneObject = 3, kGroundItem = 4 };

    // Null before a character is in the world.
    const PlayerRecord* GetLocalPlayerRecord() const { return hasLocal_ ? &local_ : nullptr; }
    // The local character id (0 without one); widened with a zero high half where 64 bits are needed.
    std::uint32_t GetLocalPlayerId() const { return hasLocal_ ? local_.CharacterId() : 0; }
    // Another character (the local one too, by its id); null when unknown.
    const PlayerRecord* GetPlayerRecord(std::uint32_t idLow, std::uint32_t idHigh = 0) const;
    const WorldObjectRecord* GetWorldObject(std::uint64_t id) const;
    // The world object as an NPC: its creature template id is the NPC template id (an NPC template of
    // that id must exist); null for another object or an unknown one.
    const WorldObjectRecord* GetNpcObject(std::uint64_t id) const;
    // The first world object of that name (UTF-8); null when there is none.
    const WorldObjectRecord* FindObjectByName(const std::string& name) const;
    // The id of the character of that name (UTF-8), the local one included; 0 for no such character.
    std::uint64_t FindCharacterIdByName(const std::string& name) const;
    const WorldObjectRecord* GetWorldObject(std::uint32_t idLow, std::uint32_t idHigh) const {
        return GetWorldObject(static_cast<std::uint64_t>(idHigh) << 32 | idLow);
    }
    const ObjectTemplateRecord* GetObjectTemplateRecord(std::uint32_t serverId) const;
    // The character that owns units (and other characters): the same records as GetPlayerRecord.
    const PlayerRecord* GetUnitRecord(std::uint64_t id) const {
        return GetPlayerRecord(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(id >> 32));
    }
    const PlayerRecord* GetUnitRecord(std::uint32_t idLow, std::uint32_t idHigh) const {
        return GetPlayerRecord(idLow, idHigh);
    }
    // An item lying on the ground; null when unknown.
    const GroundItemRecord* GetGroundItemRecord(std::uint64_t id) const;
    const GroundItemRecord* GetGroundItem(std::uint64_t id) const { return GetGroundItemRecord(id); }
    // Non-zero when the local character may take the dropped item (it belongs to anyone or to it).
    int GetGroundItemOwner(std::uint64_t id) const;
    // The local character as a world object; null before a character is in the world.
    const LocalObject* GetLocalPlayerObject() const;
    // Non-zero when an object with that 32-bit id is known (world, scene or character record, or a drop).
    int IsObjectPresent(std::int32_t id) const;
    // The first object whose name (UTF-8) is exactly the name: world objects, then scene objects, then
    // characters (by id order within each); the local character too. Null when none has it.
    const ObjectRef* FindObjectByName(const char* name) const;
    // The object of that number: the scene object (NPC) of that NPC template id, else the world object of
    // that creature template id (the lowest id wins). Null when none.
    const ObjectRef* FindObjectByNumber(std::int32_t number) const;
    // The key under which the gang and tussle member lists know the object: a character's id, an owned
    // unit's owner, else the low half of the object id.
    std::uint32_t GetCharacterGangId(std::uint64_t id) const;
    // The record whose name the name searches compare: a scene object's (by the low 32 bits of its id).
    const ObjectTemplateRecord* GetRelationRecord(std::uint64_t serverId) const {
        return GetObjectTemplateRecord(static_cast<std::uint32_t>(serverId));
    }
    // 0 when the world object may be targeted; 1 when it is unknown or not selectable (state 5).
    int CheckCharacterState(std::uint64_t serverId) const;
    // The owner character id of an owned object; 0 when unknown or not owned.
    std::uint32_t GetOwnerId(std::uint32_t serverId) const;

    // The summoned creature's attack mode (message 289); an unknown object changes nothing.
    void SetWorldObjectMode(std::uint64_t id, std::uint8_t mode) {
        const auto it = objects_.find(id);
        if (it != objects_.end()) it->second->mode = mode;
    }
    void RegisterIntake(datalayer::DataIntake& intake);
    // The own stall's name after the server took it (no local character: nothing).
    void SetLocalStallName(const std::string& name) {
        if (hasLocal_) local_.stallName = name;
    }

private:
    void ApplyLocalBody(engine::MessageReader& r, std::uint32_t messageId);
    void ApplyObjectAdd(engine::MessageReader& r);
    void ClearSession();

    PlayerRecord local_;
    bool hasLocal_ = false;
    std::unordered_map<std::uint32_t, std::unique_ptr<PlayerRecord>> players_;
    std::unordered_map<std::uint64_t, std::unique_ptr<WorldObjectRecord>> objects_;
    std::unordered_map<std::uint32_t, std::unique_ptr<ObjectTemplateRecord>> sceneObjects_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GroundItemRecord>> groundItems_;
    mutable ObjectRef found_;
    mutable LocalObject localObject_;
};
