/*
 * Answers yes or no questions about engine objects and surfaces, for picking and targeting. Most
 * tests start from an engine object, look up its server id in g_pWorldObjectMgr and then read the
 * record from g_pServerObjectMgr; others ask the engine for flags, type or solidity. The filters
 * at the end combine these tests. A missing manager or interface generally counts as a failed
 * lookup, and what that means for the answer differs by filter.
 */
#include "scene/WorldObjectTests.h"

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "scene/WorldObjectMgr.h"
#include "shell/EngineInterfaces.h"

namespace {

// Separates a failed query from flags that are merely 0: the result tells whether the query
// worked, and the flags are zeroed first so that they are defined either way.
bool Flags(engine::HOBJECT object, std::uint32_t group, std::uint32_t& flags) {
    flags = 0;
    return g_pLTCommon && g_pLTCommon->QueryObjectFlags(object, group, &flags) == engine::LT_OK;
}

// Id 0 is what GetServerId gives for an unlisted object, so it is never looked up.
const WorldObjectRecord* ServerRecord(engine::HOBJECT object) {
    if (!g_pServerObjectMgr) return nullptr;
    const std::uint64_t id = (g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0);
    return id ? g_pServerObjectMgr->GetWorldObject(id) : nullptr;
}

bool KindIs(engine::HOBJECT object, std::initializer_list<int> kinds) {
    const WorldObjectRecord* record = ServerRecord(object);
    if (!record) return false;
    for (int k : kinds) {
        if (record->kind == k) return true;
    }
    return false;
}

bool IsSolidObject(engine::HOBJECT object) {
    return g_pLTPhysics && g_pLTPhysics->TestObject(object, 0) == engine::kPhysicsSolid;
}

// A failed query reads as type 0, which the comparisons with 2 in this file reject.
std::uint32_t ObjectType(engine::HOBJECT object) {
    std::uint32_t type = 0;
    if (!g_pLTCommon || g_pLTCommon->QueryObjectType(object, &type) != engine::LT_OK) return 0;
    return type;
}

} // namespace

bool IsObjectVisible(engine::HOBJECT object) {
    std::uint32_t flags;
    return Flags(object, 0, flags) && (flags & 1) != 0;
}

bool IsWorldObjectType2(engine::HOBJECT object) {
    return (g_pWorldObjectMgr && g_pWorldObjectMgr->HasType(object, 2));
}
bool IsWorldObjectType4(engine::HOBJECT object) {
    return (g_pWorldObjectMgr && g_pWorldObjectMgr->HasType(object, 4));
}
bool IsWorldObjectType8(engine::HOBJECT object) {
    return (g_pWorldObjectMgr && g_pWorldObjectMgr->HasType(object, 8));
}
bool IsWorldObjectType16(engine::HOBJECT object) {
    return (g_pWorldObjectMgr && g_pWorldObjectMgr->HasType(object, 16));
}
bool IsWorldObjectType32(engine::HOBJECT object) {
    return (g_pWorldObjectMgr && g_pWorldObjectMgr->HasType(object, 32));
}

bool IsLocalPlayerObject(engine::HOBJECT object) {
    // The null test matters because a client without a player object could otherwise match a null
    // argument.
    return g_pLTClient && object != engine::kNullObject && g_pLTClient->GetLocalPlayerObject() == object;
}

bool IsServerObjectKind3(engine::HOBJECT object) {
    return KindIs(object, {3});
}
bool IsServerObjectKind4(engine::HOBJECT object) {
    return KindIs(object, {4});
}
bool IsServerObjectKind5(engine::HOBJECT object) {
    return KindIs(object, {5});
}
bool IsServerObjectKind14(engine::HOBJECT object) {
    return KindIs(object, {14});
}
bool IsServerObjectKind17(engine::HOBJECT object) {
    return KindIs(object, {17});
}
bool IsServerObjectCharacter(engine::HOBJECT object) {
    return KindIs(object, {3, 4, 5});
}
bool IsServerObjectSpecialKind(engine::HOBJECT object) {
    return KindIs(object, {11, 19, 20});
}

bool IsPlayerRecordFlagged(engine::HOBJECT object) {
    if (!g_pServerObjectMgr) return false;
    const std::uint64_t id = (g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0);
    const PlayerRecord* player =
        g_pServerObjectMgr->GetPlayerRecord(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(id >> 32));
    return player && player->Attr(313) != 0;
}

// Reads the code as decimal digits, one per condition from the left: 1 demands state 0, 2 demands
// state 1, and other digits demand nothing. For 120000 the first digit is 1 with 20000 left, then
// 2 with 0 left, so the first condition must be in state 0, the second in state 1, and the rest
// are free.
bool CheckDigitConditions(std::int32_t code, const PlayerMissionRecord& mission) {
    std::int32_t rest = code;
    std::int32_t power = 100000;
    // The divisor is 1 at the sixth condition, so the count must not exceed six, or the next step
    // would divide by zero.
    for (int i = 0; i < PlayerMissionRecord::kConditionCount; ++i, power /= 10) {
        const std::int32_t digit = rest / power;
        rest %= power;
        const std::int32_t state = mission.conditions[i].state;
        if (digit == 1 && state != 0) return false;
        if (digit == 2 && state != 1) return false;
    }
    return true;
}

bool IsObjectInteractable(const ObjectTemplateRecord* record) {
    if (!record || !g_pDataTemplate) return false;
    const NpcTemplate* npc = g_pDataTemplate->GetNpcTemplate(record->npcTemplateId);
    if (!npc) return false;
    // An NPC tied to a mission is decided by that mission alone, and the contest point is not
    // looked at. Without a mission record the answer is no.
    if (npc->missionId != 0) {
        const PlayerMissionRecord* mission = g_pMissionManage ? g_pMissionManage->GetMission(npc->missionId) : nullptr;
        return mission && CheckDigitConditions(npc->conditionCode, *mission);
    }
    if (record->contestPointId != 0 && g_pPVPContestDao) {
        const ContestPointSide* side = g_pPVPContestDao->GetContestSide(record->contestPointId);
        // Only a side known to be unoccupied refuses; a missing side or contest object lets the
        // interaction through.
        if (side && side->state == ContestPointSide::kUnoccupied) return false;
    }
    return true;
}

// Kind 1 passes whatever its state; other kinds need a non-zero high id half and a state other
// than 5.
bool IsSelectableKind(const WorldObjectRecord& record) {
    return record.kind == 1 || (record.IdHigh() != 0 && record.state != 5);
}

bool IsPhysicalType2(engine::HOBJECT object) {
    return object != engine::kNullObject && IsSolidObject(object) && ObjectType(object) == 2;
}

bool GroundObjectFilter(engine::HOBJECT object) {
    return ObjectType(object) == 2;
}

bool FlagBit13Filter(engine::HOBJECT object) {
    std::uint32_t flags;
    return Flags(object, 0, flags) && (flags & (1u << 13)) != 0;
}

bool IsFlagged2000Type86(engine::HOBJECT object) {
    std::uint32_t flags;
    return Flags(object, 0, flags) && (flags & 0x2000) && (flags & 1) && IsSolidObject(object);
}

// Refuses hidden objects, the player and type 8 objects the player owns, then leaves the rest to
// the kind rule.
bool TargetObjectFilter(engine::HOBJECT object) {
    if (!IsObjectVisible(object)) return false;
    const std::uint64_t serverId = (g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0);
    const std::uint32_t localId = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    // A local id of 0 means the player is not known, so it must not match an unlisted object,
    // whose server id is also 0.
    if (localId != 0 && serverId == localId) return false;
    if (IsWorldObjectType8(object) && g_pServerObjectMgr && localId != 0 &&
        g_pServerObjectMgr->GetOwnerId(static_cast<std::uint32_t>(serverId)) == localId)
        return false;
    const WorldObjectRecord* record = ServerRecord(object);
    // An object without a server record is accepted, unlike in the kind tests above, where a
    // missing record means no.
    return record ? IsSelectableKind(*record) : true;
}

bool PickupObjectFilter(engine::HOBJECT object) {
    if (!IsObjectVisible(object)) return false;
    const WorldObjectRecord* record = ServerRecord(object);
    // These kinds qualify without being solid; anything else must pass the physical test below.
    if (record && (record->kind == 1 || record->kind == 17)) return true;
    return IsPhysicalType2(object);
}

// For a solid object of type 2, bit 13 of flag group 0 decides alone. Every other object,
// including a null one, is judged by bit value 4 of flag group 2.
bool SolidObjectFilter(engine::HOBJECT object) {
    if (object != engine::kNullObject && IsSolidObject(object) && ObjectType(object) == 2)
        return FlagBit13Filter(object);
    std::uint32_t flags;
    return Flags(object, 2, flags) && (flags & 4) != 0;
}

namespace {

bool SurfaceFlags(std::uint32_t object, std::uint32_t surface, std::uint32_t& flags) {
    flags = 0;
    return g_pLTCommon && g_pLTCommon->QuerySurfaceFlags(object, surface, &flags) == engine::LT_OK;
}

} // namespace

bool SurfaceFlagFilter(std::uint32_t object, std::uint32_t surface) {
    std::uint32_t flags;
    return SurfaceFlags(object, surface, flags) && (flags & 1) != 0;
}

bool SurfaceFilter(std::uint32_t object, std::uint32_t surface) {
    constexpr std::uint32_t kRefusedSurface = 202;
    std::uint32_t flags;
    // The whole flag word is compared, not a single bit: 202 is refused while 203 passes. A failed
    // query refuses too.
    return SurfaceFlags(object, surface, flags) && flags != kRefusedSurface;
}
