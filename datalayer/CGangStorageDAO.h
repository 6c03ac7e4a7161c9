// Gang storage areas, bank, rights and logs. Seven pages of two areas (left 0, right 1) of 35 slots; an
// area is named by its key, page << 8 | side.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "datalayer/GangStorageRecords.h"

namespace datalayer {
class DataIntake;
}

class CGangStorageDAO {
public:
    static constexpr int kPages = 7;
    static constexpr int kAreaSlots = 35;
    static constexpr int kPosts = GangStorageArea::kPosts;

    // The area's title and rights; null before the server named the area.
    const GangStorageArea* GetArea(std::uint16_t key) const;
    // The area's items; null while they have not been loaded.
    const std::vector<GangStorageItem>* GetAreaItems(std::uint16_t key) const;
    // Non-zero when the page's radio may be used.
    int IsPageEnabled(int page) const { return page >= 0 && page < kPages && ((pagesEnabled_ >> page) & 1) ? 1 : 0; }
    // Whether each area of the page has been opened (bought).
    void GetPageAreasOpen(int page, int& leftOpen, int& rightOpen) const;
    // Items the local player took from the area today.
    std::int32_t GetItemsTakenToday(std::uint16_t key) const;

    std::uint32_t GetBankBalance() const { return balance_; }
    // The bank's rights, indexed by gang post (seven entries); null before the storage's header arrived.
    const GangStorageRight* GetBankRights() const { return hasHeader_ ? bankRights_ : nullptr; }
    // The money the local player withdrew today.
    std::int64_t GetMoneyTakenToday() const { return moneyTaken_; }

    std::vector<const GangStorageLogRecord*> GetItemLog() const { return Pointers(itemLog_); }
    std::vector<const GangStorageLogRecord*> GetMoneyLog() const { return Pointers(moneyLog_); }

    void Clear();
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    static std::vector<const GangStorageLogRecord*> Pointers(const std::vector<GangStorageLogRecord>& log);

    bool hasHeader_ = false;
    std::uint32_t pagesEnabled_ = 0; // bit per page
    std::uint32_t areasOpen_ = 0;    // bit page * 2 + side
    std::map<std::uint16_t, GangStorageArea> areas_;
    std::map<std::uint16_t, std::vector<GangStorageItem>> items_;
    std::map<std::uint16_t, std::int32_t> itemsTaken_;
    std::uint32_t balance_ = 0;
    GangStorageRight bankRights_[kPosts];
    std::int64_t moneyTaken_ = 0;
    std::vector<GangStorageLogRecord> itemLog_;
    std::vector<GangStorageLogRecord> moneyLog_;
};
