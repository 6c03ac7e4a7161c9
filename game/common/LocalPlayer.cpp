/*
 * Looks the record up anew on each call through the global object manager.
 */
#include "game/common/LocalPlayer.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"

const PlayerRecord* LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}
