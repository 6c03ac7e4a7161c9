// Owned titles.
#pragma once

#include <cstdint>
#include <set>

namespace datalayer {
class DataIntake;
}

class CTitelSpec {
public:
    bool HasTitle(std::int32_t titleId) const { return titles_.count(titleId) != 0; }
    void AddTitle(std::int32_t titleId) { titles_.insert(titleId); }
    void Clear() { titles_.clear(); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    // A repeated id is held once and erasing an absent one changes nothing, so the same update may
    // arrive twice.
    std::set<std::int32_t> titles_;
};
