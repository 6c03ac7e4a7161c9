// Own and visited stalls, goods and message boards.
#pragma once

#include <cstdint>
#include <set>

class CStallSpec {
public:
    // Non-null while a stall of that stall item (item template id) is held.
    const std::int32_t* GetStallItem(std::int32_t itemTemplateId) const {
        const auto it = stallItems_.find(itemTemplateId);
        return it == stallItems_.end() ? nullptr : &*it;
    }
    void AddStallItem(std::int32_t itemTemplateId) { stallItems_.insert(itemTemplateId); }
    void Clear() { stallItems_.clear(); }

private:
    std::set<std::int32_t> stallItems_;
};
