/*
 * Tells whether a teammate is close by, from positions and map codes. IsTeammateNear collects the
 * local player's side, the position from the engine object and the line and map code from the
 * player record, and IsTeammateNearAt decides on plain numbers. Height plays no part.
 */
#include "game/team/IsTeammateNear.h"

#include "datalayer/GameData.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTeamManage.h"
#include "shell/EngineInterfaces.h"

namespace {
constexpr float kNearSquared = 25000000.0f; // 5000 units
}

bool IsTeammateNearAt(std::uint32_t memberMapCode, float memberX, float memberZ, std::uint32_t playerLine,
                      std::uint32_t playerMapCode, float playerX, float playerZ) {
    const float dx = memberX - playerX;
    const float dz = memberZ - playerZ;
    // Comparing squares saves the root. The limit itself is already too far: offsets of 3000 and
    // 4000 give exactly 25000000.
    if (dx * dx + dz * dz >= kNearSquared) return false;
    if (memberMapCode % 1000000 > 1000) return memberMapCode == playerMapCode; // the same instance
    return memberMapCode / 1000000 == playerLine;
}

bool IsTeammateNear(std::uint32_t memberId, float x, float, float z) {
    if (!g_pTeamManage || !g_pServerObjectMgr || !g_pLTClient) return false;
    const TeamMemberRecord* member = g_pTeamManage->GetMember(memberId);
    const PlayerRecord* player = g_pServerObjectMgr->GetLocalPlayerRecord();
    if (!member || !player) return false;
    const engine::HOBJECT object = g_pLTClient->GetLocalPlayerObject();
    engine::LTVector position{};
    if (!object || g_pLTClient->QueryObjectPosition(object, &position) != engine::LT_OK) return false;
    return IsTeammateNearAt(member->mapCode, x, z, player->AttrU(PlayerRecord::kServerLine),
                            player->AttrU(PlayerRecord::kMapCode), position.x, position.z);
}
