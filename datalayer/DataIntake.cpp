#include "datalayer/DataIntake.h"

#include "datalayer/DataLog.h"
#include "engine/LTMessage.h"

namespace datalayer {

void DataIntake::On(std::uint32_t id, Handler handler) {
    handlers_[id].push_back(std::move(handler));
}

bool DataIntake::Apply(std::uint32_t id, engine::MessageReader& payload) const {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    const std::size_t start = payload.Tell();
    // A copy: a handler never changes the table, but the walk must not depend on that.
    const std::vector<Handler> list = it->second;
    bool cut = false;
    for (const Handler& h : list) {
        payload.Seek(start);
        h(payload);
        if (payload.Overrun()) cut = true;
    }
    return cut;
}

void DataIntake::Clear() {
    handlers_.clear();
}

} // namespace datalayer
