/*
 * Keeps the web root the server last announced; a message cut short leaves the earlier one, and
 * logout does not clear it.
 */
#include "datalayer/CSaleAgentSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

void CSaleAgentSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [text web root]
    intake.On(datalayer::msg::kNotifyUrl, [this](engine::MessageReader& r) {
        std::string url = r.TakeString();
        if (!r.Overrun()) webRoot_ = std::move(url);
    });
}
