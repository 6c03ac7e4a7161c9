// The dialog read from "DlgTreasurePrize.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

struct RewardRecord;

class DlgTreasurePrize : public CHUDDialog {
public:
    explicit DlgTreasurePrize(CHUDWindow* parent);
    ~DlgTreasurePrize() override;

    // What is left of a prize: for an item prize (reward kind 1) its needed count (P) minus the boxes
    // opened today; 0 for other kinds and for null.
    static std::int32_t GetRemainingCount(const RewardRecord* reward);
    // The boxes opened today, as the dialog last learnt it (0 until then and without the dialog).
    static void SetTodayOpenCount(std::int32_t count) { todayOpenCount_ = count; }

private:
    static std::int32_t todayOpenCount_;
};
