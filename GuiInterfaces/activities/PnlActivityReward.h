// The reward page of the activity dialog: two tables of six reward entries each.
#pragma once

#include <array>
#include <cstdint>

struct ItemTemplate;

class PnlActivityReward {
public:
    static constexpr int kTables = 2;
    static constexpr int kEntriesPerTable = 6;

    struct Entry {
        std::int32_t itemTemplateId = 0;
        std::uint8_t bound = 0; // the icon shows the bind mark
    };

    PnlActivityReward();
    ~PnlActivityReward();

    void SetEntry(int n, const Entry& entry);
    // Entry n (0 to 11: table n / 6, entry n mod 6) copied as an item template; a bound entry's copy has
    // bind kind 2. False for n outside 0..11 or an unknown template.
    bool GetRewardEntry(int n, ItemTemplate& out) const;

    static PnlActivityReward* Instance() { return instance_; }

private:
    std::array<std::array<Entry, kEntriesPerTable>, kTables> entries_{};
    static PnlActivityReward* instance_;
};
