/*
 * Keeps one instance record and a flag that decides whether callers see it. Leaving or logging out
 * just lowers the flag; the old record stays behind it until the next entry overwrites it.
 */
#include "datalayer/CMapInstanceDAO.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

void CMapInstanceDAO::RegisterIntake(datalayer::DataIntake& intake) {
    // | [u8 inside] then, when set, [u32 map id][u32 seconds left][i32 adapted level (-1 none)]
    intake.On(datalayer::msg::kInstanceClientInfo, [this](engine::MessageReader& r) {
        const bool inside = r.TakeBits(8) != 0;
        if (r.Overrun()) return;
        if (!inside) {
            inside_ = false;
            return;
        }
        MapInstanceRecord record;
        record.mapId = static_cast<std::int32_t>(r.TakeBits(32));
        record.secondsLeft = static_cast<std::int32_t>(r.TakeBits(32));
        record.adaptedLevel = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 605: instance record too short; refused");
            return;
        }
        // Stored after all three fields were read, so a cut message keeps both the former record
        // and the former flag.
        current_ = record;
        inside_ = true;
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) { inside_ = false; });
}
