// The ranking groups of the definitions answer: each group text seen gets the next id (0, 1, 2 ...), a text
// seen before gets its id back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RankGroupTable {
public:
    std::int32_t IdOf(const std::string& text);
    // The texts by id.
    const std::vector<std::string>& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
};
