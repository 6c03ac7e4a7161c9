/*
 * Derives the local member's storage rights from the attributes in the player record and the
 * rights stored per post in each area.
 */
#include "game/gang/GangStorageRules.h"

#include "datalayer/CGangStorageDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"

const PlayerRecord* GangStorageLocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

int GangStoragePostOf(const PlayerRecord& player) {
    const std::int32_t post = player.Attr(PlayerRecord::kGangPost);
    // The result indexes an area's rights array, so it must stay within its bounds.
    return post >= 0 && post < GangStorageArea::kPosts ? post : 0;
}

std::int32_t GangStorageQuotaFor(std::int32_t devotion, const GangStorageRight& right) {
    // With a minimum devotion of 100 and a quota of 5, devotion 99 gives -1 and 100 gives 5.
    return devotion < right.minDevotion ? -1 : right.quota;
}

int GangStoragePostOfRow(int row) {
    // Post 1, the leader, has no row because CanTakeFromArea lets it through without consulting
    // the rights.
    static constexpr int kPosts[kGangStorageRightRows] = {2, 3, 4, 5, 6, 0};
    return row >= 0 && row < kGangStorageRightRows ? kPosts[row] : -1;
}

bool CanTakeFromArea(std::uint16_t areaKey) {
    const GangStorageArea* area = g_pGangStorageDAO ? g_pGangStorageDAO->GetArea(areaKey) : nullptr;
    const PlayerRecord* player = GangStorageLocalPlayer();
    if (!area || !player || player->Attr(PlayerRecord::kGangId) == 0) return false;
    const int post = GangStoragePostOf(*player);
    if (player->Attr(PlayerRecord::kGangPost) == kGangStorageLeaderPost) return true;
    // A quota of 0 passes, since it means no limit; only -1 refuses.
    return GangStorageQuotaFor(player->Attr(PlayerRecord::kGangDevotion), area->rights[post]) != -1;
}
