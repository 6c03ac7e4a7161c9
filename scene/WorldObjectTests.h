// Classifying engine objects for picking and targeting: visibility, listed types, the kind of the
// server's object record, the local player, and the NPC interaction rule.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

struct ObjectTemplateRecord;
struct PlayerMissionRecord;
struct WorldObjectRecord;

bool IsObjectVisible(engine::HOBJECT object);
bool IsWorldObjectType2(engine::HOBJECT object);
bool IsWorldObjectType4(engine::HOBJECT object);
bool IsWorldObjectType8(engine::HOBJECT object);
bool IsWorldObjectType16(engine::HOBJECT object);
bool IsWorldObjectType32(engine::HOBJECT object);
bool IsLocalPlayerObject(engine::HOBJECT object);
// Kind byte of the server's world object record for the object (false without a record).
bool IsServerObjectKind3(engine::HOBJECT object);
bool IsServerObjectKind4(engine::HOBJECT object);
bool IsServerObjectKind5(engine::HOBJECT object);
bool IsServerObjectKind14(engine::HOBJECT object);
bool IsServerObjectKind17(engine::HOBJECT object);
bool IsServerObjectCharacter(engine::HOBJECT object);   // kind 3, 4 or 5
bool IsServerObjectSpecialKind(engine::HOBJECT object); // kind 11, 19 or 20
// The player record of the object's server id has a non-zero attribute 313.
bool IsPlayerRecordFlagged(engine::HOBJECT object);
// The scene object's NPC template exists and its mission condition allows interaction; without a
// mission condition, a contest point in state 2 refuses it.
bool IsObjectInteractable(const ObjectTemplateRecord* record);
// Six decimal digits, most significant first, each testing one condition state of the mission:
// 1 requires state 0, 2 requires state 1, any other digit places no condition.
bool CheckDigitConditions(std::int32_t code, const PlayerMissionRecord& mission);
// Kind 1, or an object id with a non-zero high half whose state is not 5.
bool IsSelectableKind(const WorldObjectRecord& record);

// Object filters of the segment traces.
bool IsPhysicalType2(engine::HOBJECT object);
bool GroundObjectFilter(engine::HOBJECT object);
bool FlagBit13Filter(engine::HOBJECT object);
bool IsFlagged2000Type86(engine::HOBJECT object);
bool TargetObjectFilter(engine::HOBJECT object);
bool PickupObjectFilter(engine::HOBJECT object);
bool SolidObjectFilter(engine::HOBJECT object);
// Surface filters: the engine's surface flags of (object, surface) have bit 0 set / are not 202.
bool SurfaceFlagFilter(std::uint32_t object, std::uint32_t surface);
bool SurfaceFilter(std::uint32_t object, std::uint32_t surface);
