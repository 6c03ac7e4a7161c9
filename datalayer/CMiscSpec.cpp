#include "datalayer/CMiscSpec.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataIntake.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

bool CMiscSpec::IsObjectInteractive(std::uint64_t id) const {
    if (!g_pServerObjectMgr || id == 0 || (id >> 32) != 0) return false;
    return g_pServerObjectMgr->GetPlayerRecord(static_cast<std::uint32_t>(id), 0) != nullptr;
}

void CMiscSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u64 object id] (0 clears)
    intake.On(datalayer::msg::kObjectSelected, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        if (!r.Overrun()) selectedTarget_ = id;
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) { selectedTarget_ = 0; });
}
