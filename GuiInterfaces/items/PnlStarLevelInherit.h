// Tab 6 of the item alteration dialog ("DlgItemAlteration_PanelStarLevelInherit.xml"): the star level of
// a secondary piece of equipment passes to a main piece of the same equip part. After a confirmation a
// 1.5 s countdown runs (mall purchases are refused meanwhile), then the request goes to the server.
#pragma once

#include <cstdint>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDProgressBar;
class HUDSlot;
class IntervalTimer;
struct AlterationCost;
struct ItemInstanceRecord;
struct ItemTemplate;

namespace engine {
class MessageReader;
}

class PnlStarLevelInherit : public CHUDPanel, public FrameUpdated {
public:
    static constexpr std::uint32_t kCountdownMs = 1500;
    static constexpr std::int32_t kKind = 4;
    static constexpr std::int32_t kLowestMainLevel = 41;
    static constexpr std::int32_t kLowestStarLevel = 6;

    // The secondary's level window for a main item of the level.
    struct Window {
        std::int32_t lowest, highest;
    };
    static Window LevelWindow(std::int32_t mainLevel);

    explicit PnlStarLevelInherit(CHUDWindow* parent);
    ~PnlStarLevelInherit() override;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

    bool CanBeMain(const ItemInstanceRecord* item, const ItemTemplate* t);
    bool CanBeSecondary(const ItemInstanceRecord* item, const ItemTemplate* t);
    // Slot index 0 main, 1 secondary; nothing during the countdown.
    void StarInheritPlace(int index, const ItemInstanceRecord* item);
    bool StarInheritCanPlace(int index, const ItemInstanceRecord* item);
    void StarInheritClear();
    void StarInheritClearSecondary();
    // The button was clicked.
    void Submit();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    bool IsCountingDown() const;
    bool HasMain() const;
    HUDSlot* GetMainSlot() const { return m_ui.m_pSlotMain; }
    HUDSlot* GetSecondarySlot() const { return m_ui.m_pSlotSub; }
    HUDSlot* GetMaterialSlot() const { return m_ui.m_pSlotMaterial; }
    CHUDButton* GetButton() const { return m_ui.m_pBtnSubmit; }
    CHUDProgressBar* GetProgressBar() const { return m_ui.m_pPbrProgress; }
    CHUDLabel* GetRequirementLabel() const { return m_ui.m_pLblSubItemRequire; }
    CHUDLabel* GetMaterialCountLabel() const { return m_ui.m_pLblRequireMaterialCnt; }
    CHUDLabel* GetPayLabel() const { return m_ui.m_pLblRequireMoney; }

private:
    const ItemInstanceRecord* MainRecord() const;
    const ItemInstanceRecord* SecondaryRecord() const;
    const AlterationCost* Cost() const;
    // The bag slots of the two items held, found again; false (the page emptied of the one gone, moved or
    // changed, and the count-down stopped) otherwise.
    bool FindPair(std::int32_t& main, std::int32_t& secondary);
    void PlaceMain(const ItemInstanceRecord* item);
    void PlaceSecondary(const ItemInstanceRecord* item);
    void ShowMaterial();
    void StopCountdown();
    void OnCountdownEnd(IntervalTimer*);
    void OnButton(CHUDEventArgs*);
    void OnMainRightClick(CHUDEventArgs*);
    void OnSecondaryRightClick(CHUDEventArgs*);

    struct Controls {
        HUDSlot* m_pSlotMain = nullptr;
        HUDSlot* m_pSlotSub = nullptr;
        HUDSlot* m_pSlotMaterial = nullptr;
        CHUDLabel* m_pLblMainHint = nullptr;
        CHUDLabel* m_pLblMain = nullptr;
        CHUDLabel* m_pLbHint = nullptr;
        CHUDLabel* m_pLblSubItemRequire = nullptr;
        CHUDLabel* m_pLblSub = nullptr;
        CHUDLabel* m_pLblRequireMaterialCnt = nullptr;
        CHUDLabel* m_pLblRequireMoney = nullptr;
        CHUDProgressBar* m_pPbrProgress = nullptr;
        CHUDButton* m_pBtnSubmit = nullptr;
    } m_ui;
    IntervalTimer* timer_ = nullptr;
    bool loaded_ = false;
    // The two items on the page; the slots' icons point at their records.
    HeldItem main_;
    HeldItem secondary_;
};
