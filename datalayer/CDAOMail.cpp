#include "datalayer/CDAOMail.h"

#include "datalayer/DataIntake.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

void CDAOMail::RegisterIntake(datalayer::DataIntake& intake) {
    // | [u8 unread mail]
    intake.On(datalayer::msg::kMailListInit, [this](engine::MessageReader& r) {
        const bool unread = r.TakeBits(8) != 0;
        if (!r.Overrun()) newMail_ = unread;
    });
    // A mail added is a new mail.
    intake.On(datalayer::msg::kMailListAdd, [this](engine::MessageReader&) { newMail_ = true; });
    // [u32 operation][u32 result] | [u8 unread mail left]
    intake.On(datalayer::msg::kMailOperateResponse, [this](engine::MessageReader& r) {
        r.TakeBits(32);
        r.TakeBits(32);
        const bool unread = r.TakeBits(8) != 0;
        if (!r.Overrun()) newMail_ = unread;
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) { newMail_ = false; });
}
