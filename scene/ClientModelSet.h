// Models the client created for objects (kept per object).
#pragma once

#include <set>

#include "engine/LTTypes.h"

class ClientModelSet {
public:
    void Add(engine::HOBJECT object) { objects_.insert(object); }
    void Remove(engine::HOBJECT object) { objects_.erase(object); }
    bool Contains(engine::HOBJECT object) const { return objects_.count(object) != 0; }

private:
    std::set<engine::HOBJECT> objects_;
};

ClientModelSet& ClientModelSet_Instance();
