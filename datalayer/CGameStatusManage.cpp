/*
 * Tracks which phase the client is in, whether it shows the front end or the world, and the local
 * character's status bits. Server messages move the phase through the handlers set in
 * RegisterIntake; offline play goes straight into the world through OnGameStatusTick. The status
 * bits are read and changed only after IsLocal accepts the id.
 */
#include "datalayer/CGameStatusManage.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataIntake.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"

namespace msg = datalayer::msg;

// With a connection only the offline flag changes; the phase then waits for the server's messages.
void CGameStatusManage::OnGameStatusTick(int offline) {
    offline_ = offline != 0;
    if (offline_) {
        status_ = kInWorld;
        viewMode_ = 1;
    }
}

bool CGameStatusManage::IsLocal(std::uint32_t idLow, std::uint32_t idHigh) const {
    if (idHigh != 0) return false;
    // Offline play has no character record: the status bits then belong to whoever asks.
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetLocalPlayerRecord()) return true;
    return g_pServerObjectMgr->GetLocalPlayerId() == idLow;
}

// One matching bit is enough: mask 0x1000020 answers true with only 32 set. A zero mask answers
// false.
bool CGameStatusManage::GetObjectStatus(std::uint32_t idLow, std::uint32_t idHigh, std::uint32_t mask) const {
    return IsLocal(idLow, idHigh) && (objectStatus_ & mask) != 0;
}

void CGameStatusManage::SetObjectStatus(std::uint32_t idLow, std::uint32_t idHigh, std::uint32_t bit, bool on) {
    if (!IsLocal(idLow, idHigh)) return;
    if (on)
        objectStatus_ |= bit;
    else
        objectStatus_ &= ~bit;
}

void CGameStatusManage::RegisterIntake(datalayer::DataIntake& intake) {
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        status_ = kLoggedOut;
        viewMode_ = 0;
        // Only logout drops the status bits; the two returns below keep them.
        objectStatus_ = 0;
    });
    intake.On(msg::kReturnToCharSel, [this](engine::MessageReader&) {
        status_ = kCharacterSelection;
        viewMode_ = 0;
    });
    intake.On(msg::kReturnToLogin, [this](engine::MessageReader&) {
        status_ = kNotLoggedIn;
        viewMode_ = 0;
    });
    intake.On(msg::kCharPickInfoList, [this](engine::MessageReader&) {
        // A character list that arrives during creation or play must not throw the player back to
        // the selection.
        if (status_ != kCharacterCreation && status_ != kInWorld) status_ = kCharacterSelection;
    });
    // The view mode stays as it is until the switch message below.
    intake.On(msg::kWorldEnterConfirm, [this](engine::MessageReader&) { status_ = kEnteringWorld; });
    intake.On(msg::kSwitchScreenIntoWorld, [this](engine::MessageReader&) {
        status_ = kInWorld;
        viewMode_ = 1;
    });
}
