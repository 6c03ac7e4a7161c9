// Tab 3 of the item alteration dialog ("DlgItemAlteration_PanelUpgrade.xml"): raising the star level of a
// piece of equipment. The page shows the tool the next level needs, how many tools to consume, the fee,
// a preview and the optional guarantee tool; the upgrade runs as a chant on the server, with its own
// states (0 nothing to do, 1 ready, 2 request sent, 3 chanting, 4 cancel sent).
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDProgressBar;
class CHUDRadioButton;
class HUDSlot;
struct AlterationRule;
struct ItemBonusRecord;

namespace engine {
class MessageReader;
}

class PanelItemAlterationUpgrade : public CHUDPanel, public FrameUpdated {
public:
    enum State : int { kIdle = 0, kReady = 1, kRequested = 2, kChanting = 3, kCancelling = 4 };
    static constexpr std::int32_t kHighestTool = 75110;
    static constexpr int kMaxTargets = 10;
    static constexpr int kProgressMax = 1000;

    // What a state makes of the controls (caption null: left as it is).
    struct StateRow {
        bool consume, modes, button, target;
        const char* caption;
    };
    static StateRow Row(int state, bool automatic);
    // The fee's currency: 3 above star level 6, else the rule's.
    static std::int32_t FeeCurrency(std::int32_t ruleCurrency, std::int32_t starLevel);

    explicit PanelItemAlterationUpgrade(CHUDWindow* parent);
    ~PanelItemAlterationUpgrade() override;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

    bool CanUpgradeItem(const ItemInstanceRecord* item, std::string& textKey, bool inBagTest);
    bool CanUseUpgradeTool(const ItemInstanceRecord* item, std::int32_t& errorId);
    static bool IsGuaranteeTool(const ItemInstanceRecord* item);
    void PlaceMainItem(const ItemInstanceRecord* item);
    void PlaceTool(const ItemInstanceRecord* item);
    void PlaceGuaranteeTool(const ItemInstanceRecord* item);
    void UpgradeReset();
    void UpgradeSetState(int state);

    // The upgrade button was clicked.
    void Upgrade();
    // During a chant: asks the server to cancel it (447) and waits for the answer (state 4); true then.
    bool CancelChant();
    // A tool count (1 to 4) or a target entry was chosen.
    void SelectToolCount(int index);
    void SelectTarget(int index);
    void SetAutomatic(bool automatic);
    void SetGuaranteeTicked(bool ticked);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    int GetState() const { return state_; }
    bool IsChanting() const { return state_ == kChanting; }
    std::int32_t GetEquipmentBagSlot() const { return itemSlot_; }
    // The bag slot of the guarantee tool the page holds, -1 none.
    std::int32_t GetGuaranteeBagSlot() const { return guarantee_.IsHeld() ? guarantee_.Slot() : -1; }
    std::int32_t GetLockedTool() const { return lockedTool_; }
    const ItemInstanceRecord& GetPreview() const { return copy_; }
    const ItemBonusRecord* GetTarget() const { return target_; }
    HUDSlot* GetItemSlot() const { return m_ui.m_pSlotMainItem; }
    HUDSlot* GetToolSlot() const { return m_ui.m_pSlotTool; }
    HUDSlot* GetResultSlot() const { return m_ui.m_pSlotResult; }
    HUDSlot* GetGuaranteeSlot() const { return m_ui.m_pSlotEnsureTool; }
    CHUDButton* GetUpgradeButton() const { return m_ui.m_pBtnUpgrade; }
    CHUDComboBox* GetTargetList() const { return m_ui.m_pCbxStarValue; }
    CHUDComboBox* GetToolCountList() const { return m_ui.m_pCbxConsumeValue; }
    CHUDProgressBar* GetProgressBar() const { return m_ui.m_pPbrProgress; }
    CHUDLabel* GetRateLabel() const { return m_ui.m_pLblProbit; }
    CHUDLabel* GetPayLabel() const { return m_ui.m_pLblPay; }
    CHUDLabel* GetGuaranteeLabel() const { return m_ui.m_pLblPay1; }
    CHUDCheckBox* GetGuaranteeBox() const { return m_ui.m_pChkUseEnsureTool; }

private:
    bool IsUpgradeable(const ItemInstanceRecord* item) const;
    // The item the page holds, as it was put in, or null.
    const ItemInstanceRecord* HeldRecord() const { return held_.IsHeld() ? &held_.Record() : nullptr; }
    void UpgradeSetMainItem(const ItemInstanceRecord* item, bool warn);
    std::int32_t ToolTemplate() const;
    bool ToolsEnough() const;
    void ShowToolSlot(std::int32_t templateId);
    void RefreshToolIcon();
    void ShowRateAndFee();
    void FillTargets();
    void SetResultPreview(const ItemBonusRecord* target, const ItemInstanceRecord* item);
    bool PlaceGuaranteeToolChecked(const ItemInstanceRecord* item, bool showErrors);
    void ShowGuaranteeGreyed(std::int32_t templateId);
    void PickGuaranteeTool();
    void RefreshGuaranteeSlot();
    void ClearGuarantee();
    void ShowAgain();
    void AfterChant();
    void OnUpgradeClick(CHUDEventArgs*);
    void OnToolCount(CHUDEventArgs*);
    void OnTarget(CHUDEventArgs*);
    void OnMode(CHUDEventArgs*);
    void OnGuaranteeBox(CHUDEventArgs*);
    void OnItemRightClick(CHUDEventArgs*);
    void OnGuaranteeRightClick(CHUDEventArgs*);

    struct Controls {
        HUDSlot* m_pSlotMainItem = nullptr;
        CHUDLabel* m_pLblProbit = nullptr;
        CHUDLabel* m_pLblPay = nullptr;
        HUDSlot* m_pSlotTool = nullptr;
        HUDSlot* m_pSlotResult = nullptr;
        CHUDRadioButton* m_pRadManual = nullptr;
        CHUDRadioButton* m_pRadAuto = nullptr;
        CHUDProgressBar* m_pPbrProgress = nullptr;
        CHUDButton* m_pBtnUpgrade = nullptr;
        CHUDComboBox* m_pCbxConsumeValue = nullptr;
        CHUDComboBox* m_pCbxStarValue = nullptr;
        CHUDCheckBox* m_pChkUseEnsureTool = nullptr;
        HUDSlot* m_pSlotEnsureTool = nullptr;
        CHUDLabel* m_pLblPay1 = nullptr;
    } m_ui;

    const AlterationRule* rule_ = nullptr;
    const ItemBonusRecord* target_ = nullptr;
    int toolsToConsume_ = 4;
    std::int32_t higherTool_ = -1;
    ItemInstanceRecord copy_;
    int state_ = kIdle;
    std::int32_t itemSlot_ = -1;
    // The equipment on the page; the item slot's icon points at its record.
    HeldItem held_;
    // The guarantee tool on the page (put in, or picked from the bag), held like the equipment: the
    // guarantee slot's icon points at its record, and the upgrade counts and sends it only while it still
    // lies whole where it was taken from.
    HeldItem guarantee_;
    std::int32_t guaranteeTemplate_ = -1;
    std::int32_t lockedTool_ = -1;
    bool chanting_ = false;
    float chantStart_ = 0;
    bool automatic_ = false;
    bool loaded_ = false;
};
