/*
 * Shows the extra prizes of a box group in three rows and marks the opening-count prizes already
 * earned. The box dialog calls FillPrizes when an item list arrives, which empties the slots,
 * sorts the group's prizes into rows by kind and then calls UpdateDayCountSlots. That method runs
 * again whenever a new opening count comes in, reading the count shared through TreasureOpenCount.
 * The two buttons only pass the request on to the ranking dialog.
 */
#include "GuiInterfaces/activities/DlgTreasurePrize.h"
#include "game/activities/TreasureOpenCount.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "GuiInterfaces/activities/DlgRank.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/RewardRecord.h"
#include "datalayer/TreasurePrize.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "platform/Format.h"

DlgTreasurePrize* g_pDlgTreasurePrize = nullptr;

namespace {
constexpr const char* kDlgTreasurePrizeLogFile = "GuiInterfaces/DlgTreasurePrize";
// The position in this array is the row index in m_pSlots, so the order must match the prize kinds
// used by FillPrizes. The number filled in runs from 0 to 4.
constexpr const char* kRowNames[3] = {"DlgTreasurePrize_SlotDayCount_%d", "DlgTreasurePrize_SlotDayRank_%d",
                                      "DlgTreasurePrize_SlotWeekRank_%d"};
} // namespace

DlgTreasurePrize::DlgTreasurePrize(CHUDWindow* parent) : CHUDDialog(parent, -1, HUD_RECT()) {
    g_pDlgTreasurePrize = this;
}

// Clears the global only while it still names this object, so a newer instance is not lost.
DlgTreasurePrize::~DlgTreasurePrize() {
    if (g_pDlgTreasurePrize == this) g_pDlgTreasurePrize = nullptr;
}

int DlgTreasurePrize::OnInitDialog() {
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < kSlotsPerRow; ++i) {
            const std::string name = platform::FormatNarrow(kRowNames[row], i);
            HUDSlot* slot = BindDialogControl<HUDSlot>(this, name.c_str(), "m_pSlots", kDlgTreasurePrizeLogFile, __LINE__);
            if (!slot) return 0;
            slot->SetDraggable(0);
            slot->SetSlotEnabled(0);
            m_pSlots[row][i] = slot;
        }
    // Only the opening-count row gets the hook sprite, hidden until a prize is reached.
    for (HUDSlot* slot : m_pSlots[0]) {
        slot->SetSprite(kHookSprite);
        slot->ShowSprite(0);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnWeek, "DlgTreasurePrize_BtnWeek", kDlgTreasurePrizeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnToday, "DlgTreasurePrize_BtnToday", kDlgTreasurePrizeLogFile);
    m_pBtnWeek->BindNativeEvent(this, HUDEvent::Click, &DlgTreasurePrize::OnWeek);
    m_pBtnToday->BindNativeEvent(this, HUDEvent::Click, &DlgTreasurePrize::OnToday);
    return 1;
}

HUDSlot* DlgTreasurePrize::GetSlot(int row, int i) const {
    return row >= 0 && row < 3 && i >= 0 && i < kSlotsPerRow ? m_pSlots[row][i] : nullptr;
}

void DlgTreasurePrize::Show(int flag) {
    if (flag) {
        CHUDDialog::Show(1);
    } else if (IsVisible()) {
        SetVisibleFlag(0);
        if (IsLoaded()) OnHide();
    }
    if (CHUDDesktop* screen = GetDesktop()) screen->BringToFront(this);
}

bool DlgTreasurePrize::FillPrizes(std::int32_t prizeGroup) {
    // Nothing can be filled before OnInitDialog has bound the slots.
    if (!g_pDataTemplate || !m_pSlots[0][0]) return false;
    for (auto& row : m_pSlots)
        for (HUDSlot* slot : row) slot->SetObject(nullptr);
    int next[3] = {0, 0, 0};
    bool found = false;
    for (const TreasurePrize& prize : g_pDataTemplate->GetTreasurePrizeList()) {
        if (prize.prizeGroup != prizeGroup) continue;
        // Set before the row checks, so the result says that the group exists, even if none of its
        // prizes found a place.
        found = true;
        // Kinds 1, 2 and 3 become rows 0, 1 and 2. Other kinds are skipped, as is a sixth prize of
        // the same kind.
        const int row = prize.Kind() - 1;
        if (row < 0 || row > 2 || next[row] >= kSlotsPerRow) continue;
        if (RewardSlotObject* object = MakeRewardSlotObject(&prize)) m_pSlots[row][next[row]]->SetObject(object);
        // Advances even when no slot object could be made, which leaves a gap instead of moving
        // later prizes forward.
        ++next[row];
    }
    // The new objects need their count text and hooks set for the current opening count.
    UpdateDayCountSlots();
    return found;
}

void DlgTreasurePrize::UpdateDayCountSlots() {
    for (HUDSlot* slot : m_pSlots[0]) {
        if (!slot) continue;
        // An empty slot or an object of another type gives null here; the slot then counts as
        // having no reward and its hook is hidden.
        auto* object = dynamic_cast<RewardSlotObject*>(slot->GetObject());
        const RewardRecord* reward = object ? object->GetReward() : nullptr;
        if (!reward) {
            slot->ShowSprite(0);
            continue;
        }
        // With 6 boxes to go the slot shows "6" and no hook. At 0 or below the text is emptied and
        // the hook appears.
        const std::int32_t remaining = TreasureOpenCount::Remaining(reward->valueP);
        if (remaining < 1) {
            object->SetCountText(std::wstring());
            slot->ShowSprite(1);
        } else {
            object->SetCountText(platform::FormatWide(L"%d", remaining));
            slot->ShowSprite(0);
        }
    }
}

std::int32_t DlgTreasurePrize::GetRemainingCount(const RewardRecord* reward) {
    return TreasureOpenCount::GetRemainingCount(reward);
}

void DlgTreasurePrize::OnWeek(CHUDEventArgs*) {
    // The second argument picks the ranking period: 2 here for the week, 0 in OnToday. Without a
    // ranking dialog the click does nothing.
    if (g_pDlgRank) g_pDlgRank->OpenRank(kTreasureRankType, 2);
}

void DlgTreasurePrize::OnToday(CHUDEventArgs*) {
    if (g_pDlgRank) g_pDlgRank->OpenRank(kTreasureRankType, 0);
}
