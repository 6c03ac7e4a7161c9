// The treasure box's prize list ("DlgTreasurePrize.xml" on the world screen), shown beside the box: the
// extra rewards of the box kind for boxes opened today (a hook marks those reached), and for the places
// of the daily and weekly treasure rankings, whose buttons open the ranking dialog on them.
#pragma once

#include "game/activities/TreasureOpenCount.h"

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class HUDSlot;
struct RewardRecord;

class DlgTreasurePrize : public CHUDDialog {
public:
    static constexpr int kSlotsPerRow = 5;
    static constexpr std::int32_t kTreasureRankType = 100;
    static constexpr const char* kHookSprite = "hud\\Sprite\\RouletteSpr\\Hook.spr";

    explicit DlgTreasurePrize(CHUDWindow* parent);
    ~DlgTreasurePrize() override;
    DlgTreasurePrize(const DlgTreasurePrize&) = delete;
    DlgTreasurePrize& operator=(const DlgTreasurePrize&) = delete;

    int OnInitDialog() override;
    // Shows or hides as a dialog does, except that hiding leaves the focus where it is; brought to the front.
    void Show(int flag) override;

    // Fills the three rows with the prizes of the group, in data order, at most five a row; true when the
    // group has at least one prize.
    bool FillPrizes(std::int32_t prizeGroup);
    // The day-count slots' remaining counts, or their hooks once reached.
    void UpdateDayCountSlots();

    // What is left of a prize: for an item prize (reward kind 1) its needed count (P) minus the boxes
    // opened today; 0 for other kinds and for null.
    static std::int32_t GetRemainingCount(const RewardRecord* reward);
    // The boxes opened today, as the dialog last learnt it (0 until then and without the dialog).
    static void SetTodayOpenCount(std::int32_t count) { TreasureOpenCount::Set(count); }
    static std::int32_t GetTodayOpenCount() { return TreasureOpenCount::Get(); }

    // Row 0 day count, 1 daily ranking, 2 weekly ranking.
    HUDSlot* GetSlot(int row, int i) const;

private:
    void OnWeek(CHUDEventArgs*);
    void OnToday(CHUDEventArgs*);

    HUDSlot* m_pSlots[3][kSlotsPerRow] = {};
    CHUDButton* m_pBtnWeek = nullptr;
    CHUDButton* m_pBtnToday = nullptr;
};

// Null while the dialog does not exist.
extern DlgTreasurePrize* g_pDlgTreasurePrize;
