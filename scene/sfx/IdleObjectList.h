// Draw objects an effect kind has released, hidden, waiting for the next cell of that kind to show.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/LTTypes.h"

namespace engine {
class ILTClient;
}

class IdleObjectList {
public:
    // The oldest idle object, moved to `position` and shown again; none when the list is empty.
    engine::HOBJECT Take(engine::ILTClient* client, const engine::LTVector& position);
    // Hides the object and keeps it for a later cell (a null object is not kept).
    void Put(engine::HOBJECT object);
    // Deletes every idle object through the client (when there is one) and empties the list.
    void DeleteAll(engine::ILTClient* client);
    std::size_t Size() const { return objects_.size(); }

private:
    std::vector<engine::HOBJECT> objects_;
};
