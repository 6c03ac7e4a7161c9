// Hands the data layer one message, as the server would send it: the payload `fill` writes (none when
// it is empty) read back under the message id.
#pragma once

#include <cstdint>
#include <functional>

#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "host/BitMessage.h"

inline void ApplyMessage(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill = {}) {
    engine::MessageWriter* w = host::NewMessageWriter();
    if (fill) fill(*w);
    engine::MessageReader* r = w->ToReader();
    DataLayerApply(id, r);
    r->Release();
    w->Release();
}
