// One row of the gang challenge lists ("DlgGangAchievement_Item.xml"): a challenge with its icon, name,
// description, the gang's devotion and money prizes and its completion date; expanded, also its check
// points with their bars, the members' prizes and up to four prize items.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDLabel;
class CHUDListView;
class CHUDProgressBar;
class HUDSlot;
struct GuildChallengeProgress;
struct GuildChallengeTemplate;

class DlgGangAchievement_Item : public CHUDPanel {
public:
    static constexpr int kCheckPoints = 4;
    static constexpr int kPrizeSlots = 4;
    static constexpr int kPersonalPrizes = 4;
    static constexpr int kGap = 4;

    explicit DlgGangAchievement_Item(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    // Shows the challenge; with `keep` the row keeps whether it is expanded and its size, else it
    // collapses.
    void SetChallenge(const GuildChallengeTemplate& challenge, const GuildChallengeProgress& progress, bool keep);
    void ToggleExpanded();
    void SetOwnerList(CHUDListView* list) { ownerList_ = list; }
    std::int32_t GetGroupId() const { return groupId_; }
    std::int32_t GetChallengeId() const { return challengeId_; }
    bool IsExpanded() const { return expanded_; }
    // The height collapsed (below the date) and expanded (after the last shown element).
    int GetCollapsedHeight() const;
    int GetExpandedHeight() const { return cursor_; }

    CHUDLabel* GetTitleLabel() const { return m_ui.m_pLblTitle; }
    CHUDLabel* GetDateLabel() const { return m_ui.m_pLblDate; }
    CHUDLabel* GetDevotionLabel() const { return m_ui.m_pLblDevotion; }
    CHUDLabel* GetMoneyLabel() const { return m_ui.m_pLblMoney; }
    CHUDWindow* GetCover() const { return m_ui.m_pFrmCover; }
    CHUDWindow* GetIcon() const { return m_ui.m_pSlot; }
    CHUDProgressBar* GetCheckPointBar(int k) const { return k >= 0 && k < kCheckPoints ? m_ui.m_pPbr[k] : nullptr; }
    CHUDCheckBox* GetCheckPointBox(int k) const { return k >= 0 && k < kCheckPoints ? m_ui.m_pChkCheckPoint[k] : nullptr; }
    HUDSlot* GetPrizeSlot(int i) const { return i >= 0 && i < kPrizeSlots ? m_ui.m_pSlots[i] : nullptr; }
    CHUDLabel* GetPersonalPrizeLabel(int i) const {
        return i >= 0 && i < kPersonalPrizes ? m_ui.m_pLblPersonal[i] : nullptr;
    }

private:
    struct Controls {
        CHUDCheckBox* m_pChkRelate = nullptr;
        CHUDWindow* m_pSlot = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDLabel* m_pLblTxt = nullptr;
        CHUDLabel* m_pLblDevotion = nullptr;
        CHUDLabel* m_pLblMoney = nullptr;
        CHUDLabel* m_pLblDate = nullptr;
        std::array<CHUDProgressBar*, kCheckPoints> m_pPbr{};
        std::array<CHUDCheckBox*, kCheckPoints> m_pChkCheckPoint{};
        CHUDLabel* m_pLblTitlePrizePersonal = nullptr;
        std::array<HUDSlot*, kPrizeSlots> m_pSlots{};
        // Gold, gold ticket, silver, silver ticket.
        std::array<CHUDLabel*, kPersonalPrizes> m_pLblPersonal{};
        CHUDWindow* m_pFrmCover = nullptr;
    };

    void ShowCheckPoint(int k, std::int32_t kind, std::int32_t target, const std::string& text, std::uint8_t state,
                        std::int32_t progress);
    bool ShowPrizeItem(HUDSlot* slot, std::int32_t itemId, std::int32_t count);
    void Collapse();

    Controls m_ui;
    bool expanded_ = true;
    CHUDListView* ownerList_ = nullptr;
    int cursor_ = 0;
    // The loaded width: a row the list shrank to nothing gets it back when it shows a challenge again.
    int width_ = 0;
    std::int32_t groupId_ = 0;
    std::int32_t challengeId_ = 0;
};

// A new row panel on the parent loaded from the layout; null without a parent or when the layout does not
// load (the panel is gone again then).
DlgGangAchievement_Item* CreateGangAchievementItemPanel(const char* layout, CHUDWindow* parent);
