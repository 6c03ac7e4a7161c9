// The activity reward page of the guide book ("DlgGuide_ActivityReward.xml"): two tables of six reward
// entries each, whose icons the rich text shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

struct ItemTemplate;

class PnlActivityReward : public CHUDPanel {
public:
    static constexpr int kTables = 2;
    static constexpr int kEntriesPerTable = 6;

    struct Entry {
        std::int32_t itemTemplateId = 0;
        std::uint8_t bound = 0; // the icon shows the bind mark
    };

    explicit PnlActivityReward(CHUDWindow* parent = nullptr);
    ~PnlActivityReward() override;
    PnlActivityReward(const PnlActivityReward&) = delete;
    PnlActivityReward& operator=(const PnlActivityReward&) = delete;

    void SetEntry(int n, const Entry& entry);
    // Entry n (0 to 11: table n / 6, entry n mod 6) copied as an item template; a bound entry's copy has
    // bind kind 2. False for n outside 0..11 or an unknown template.
    bool GetRewardEntry(int n, ItemTemplate& out) const;

    // A reward page the NPC talk sent (rich-text markup); kept until the page is built.
    void ShowTalkMarkup(const std::string& markup) { talkMarkup_ = markup; }
    const std::string& GetTalkMarkup() const { return talkMarkup_; }

    static PnlActivityReward* Instance() { return instance_; }

private:
    std::array<std::array<Entry, kEntriesPerTable>, kTables> entries_{};
    std::string talkMarkup_;
    static PnlActivityReward* instance_;
};
