// The noble page of the property window ("DlgProperty_PanelVip.xml"): a table of the eight noble levels
// with five privilege icons each (lit for the privileges the character holds), the noble experience
// towards the next level, how long the level persists, the highest and the current noble title, the
// point score, and a block of privilege slots laid out from the placeholder's properties. A level-up makes
// the new level's row frame and the newly granted privilege slots flash and wakes the noble mini button.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/character/DeferredRefreshPanel.h"

class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDProgressBar;
class HUDSlot;
struct PlayerRecord;

namespace engine {
class MessageReader;
}

class PnlPropNoble : public DeferredRefreshPanel {
public:
    static constexpr int kLevels = 8;
    static constexpr int kPrivileges = 5;
    static constexpr int kPrivilegeTypes = 10;
    static constexpr int kSlotContainer = 16;
    static constexpr int kIconStyleBase = 1000363;

    explicit PnlPropNoble(CHUDWindow* parent);
    ~PnlPropNoble() override;
    PnlPropNoble(const PnlPropNoble&) = delete;
    PnlPropNoble& operator=(const PnlPropNoble&) = delete;

    bool OnLayoutLoaded() override;
    // 109, 944, 810, 955, 1106, 1107: unhandled (0) without the local character's record.
    int OnPlayerMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // 466 level up, 465 level down, 4 logout.
    int OnNobleMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // While the page is not on screen a message keeps only the privilege slots current (the shortcut bar
    // reads them); the table, experience, titles and score are made once when it is on screen again
    // (DeferredRefreshPanel).

    // Stops every flashing privilege slot and row frame.
    void StopFlashing();

    void ShowRows(std::int32_t nobleLevel);
    void ShowExperience(std::int32_t nobleLevel, std::int32_t experience);
    void ShowHighestTitle(std::int32_t nobleLevel);
    void ShowScore(std::int64_t score);
    void ShowPrivilegeSlots(std::int32_t nobleLevel, std::int32_t playerLevel);
    void FlashLevelUp(std::int32_t oldLevel, std::int32_t newLevel);

    // Row k (1..8): its label, its icon j (0..4), its frame (may be null).
    CHUDWindow* GetRowLabel(int k) const { return k >= 1 && k <= kLevels ? m_ui.m_pRowLabel[k - 1] : nullptr; }
    CHUDWindow* GetRowIcon(int k, int j) const {
        return k >= 1 && k <= kLevels && j >= 0 && j < kPrivileges ? m_ui.m_pRowIcon[k - 1][j] : nullptr;
    }
    CHUDWindow* GetRowFrame(int k) const { return k >= 1 && k <= kLevels ? m_ui.m_pRowFrame[k - 1] : nullptr; }
    CHUDProgressBar* GetExpBar() const { return m_ui.m_pPbr; }
    CHUDLabel* GetPersistLabel() const { return m_ui.m_pLblPersistDay; }
    CHUDLabel* GetNextLevelLabel() const { return m_ui.m_pLblNextLevelReqGold; }
    CHUDLabel* GetHighestTitleLabel() const { return m_ui.m_pLblHisTopTitle; }
    CHUDLabel* GetTitleLabel() const { return m_ui.m_pLblNobleTitle; }
    CHUDLabel* GetScoreLabel() const { return m_ui.m_pLblScore; }
    // The privilege slots in creation order.
    const std::vector<HUDSlot*>& GetSlots() const { return slots_; }
    // The slot whose record has the privilege type, or null.
    HUDSlot* FindSlotOfType(std::int32_t type) const;
    // The remaining experience the last experience lines showed.
    std::int32_t GetRemaining() const { return remaining_; }

    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);

private:
    static constexpr Parts kAllPart = 1; // ShowAll

    void RefreshParts(Parts parts) override;
    void SetIcon(int row, int entry, bool on);
    void LayoutSlots();
    void ShowAll(const PlayerRecord& me);

    struct Controls {
        CHUDWindow* m_pRowLabel[kLevels] = {};
        CHUDWindow* m_pRowIcon[kLevels][kPrivileges] = {};
        CHUDWindow* m_pRowFrame[kLevels] = {};
        CHUDProgressBar* m_pPbr = nullptr;
        CHUDLabel* m_pLblPersistDay = nullptr;
        CHUDLabel* m_pLblNextLevelReqGold = nullptr;
        CHUDLabel* m_pLblHisTopTitle = nullptr;
        CHUDLabel* m_pLblNobleTitle = nullptr;
        CHUDLabel* m_pLblScore = nullptr;
        CHUDWindow* m_pBnkPlaceHolder = nullptr;
    } m_ui;

    std::vector<HUDSlot*> slots_;
    std::int32_t playerLevel_ = 0;
    std::int32_t remaining_ = 0;
};
