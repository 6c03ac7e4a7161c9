// The equipment page of the property window ("DlgProperty_PanelEquipment.xml"): the local player's twenty
// equipment slots around a turnable model of the character, level, fight value, guild and spouse, the
// attack and defence summary, the set stars, the manual level-up button and the fashion switch. Items are
// taken off by right click or drag, handed to the item alteration window through the bag, and putting on
// equipment shows what changed as floating lines over the model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/character/DeferredRefreshPanel.h"
#include "GuiInterfaces/common/FrameUpdated.h"
#include "GuiInterfaces/common/ModelTurn.h"
#include "engine/LTMessage.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDModelPicture;
class CHUDRoller;
class HUDSlot;
class TZorMessageBox;
struct ItemInstanceRecord;

class PanelPropertyEquipment : public DeferredRefreshPanel, public FrameUpdated {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kStars = 9;

    explicit PanelPropertyEquipment(CHUDWindow* parent);
    ~PanelPropertyEquipment() override;
    PanelPropertyEquipment(const PanelPropertyEquipment&) = delete;
    PanelPropertyEquipment& operator=(const PanelPropertyEquipment&) = delete;

    bool OnLayoutLoaded() override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;
    // Figures that changed while the page was off screen (closed, or another page shown) are made when it
    // is on screen again (DeferredRefreshPanel).
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The slot widget of equipment slot 0..19; null outside.
    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlotCount ? m_ui.m_pSlotEquit[index] : nullptr; }
    // The bag reports an item arrived in this bag slot: finishes the pending hand-off to the item
    // alteration window when the arrived item is the one taken off for it.
    void ContinueAlteration(HUDSlot* bagSlot);
    // The model back to its front view, the picture's own camera on again.
    void ResetModelRotation();

    // Change lines over the model.
    void ShowEquipChange(const ItemInstanceRecord* newItem, const ItemInstanceRecord* replaced);
    void ShowTrumpChange(const ItemInstanceRecord* newItem, const ItemInstanceRecord* replaced);
    void ShowChangeLine(const char* key, float difference);
    const std::vector<CHUDRoller*>& GetChangeLines() const { return changeLines_; }

    void Refresh();
    void UpdateTrumpSlotTips();
    void UpdateSpouse();
    void UpdateStars();
    void UpdateManualUpgrade();
    void UpdateAllSlots();

    bool HasPendingAlteration() const { return pending_.kind != 0; }
    int GetShownStars() const;
    float GetYaw() const { return turn_.yaw; }
    float GetTurnSpeed() const { return turn_.speed; }
    std::int32_t GetServerMaxLevel() const { return serverMaxLevel_; }
    std::int32_t GetAutoUpgradeMaxLevel() const { return autoUpgradeMaxLevel_; }

    struct Controls {
        HUDSlot* m_pSlotEquit[kSlotCount] = {};
        CHUDLabel* m_pLblGang = nullptr;
        CHUDLabel* m_pLblFight = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDModelPicture* m_pMpicPreview = nullptr;
        CHUDLabel* m_pLblAttack = nullptr;
        CHUDLabel* m_pLblAtkSpeed = nullptr;
        CHUDLabel* m_pLblStrongHitRate = nullptr;
        CHUDLabel* m_pLblHitRate = nullptr;
        CHUDLabel* m_pLblPhyDodgeRate = nullptr;
        CHUDLabel* m_pLblMgcDodgeRate = nullptr;
        CHUDLabel* m_pLblPhyDef = nullptr;
        CHUDLabel* m_pLblMgcDef = nullptr;
        CHUDLabel* m_pLblPhyToughLv = nullptr;
        CHUDLabel* m_pLblMgcToughLv = nullptr;
        CHUDLabel* m_pLblSpouse = nullptr;
        CHUDLabel* m_pLblSpouseName = nullptr;
        CHUDButton* m_pBtnTurnLeft = nullptr;
        CHUDButton* m_pBtnTurnRight = nullptr;
        CHUDWindow* m_pPicStar[kStars] = {};
        CHUDButton* m_pBtnManualUpgrade = nullptr;
        CHUDCheckBox* m_pChkShowFashion = nullptr;
    } m_ui;

private:
    // A hand-off of an equipped item to the item alteration window, waiting for the item to reach the bag.
    struct Pending {
        int kind = 0; // 0 none, 1 right click, 2 drop
        std::string guid;
        HUDSlot* source = nullptr;
        std::int32_t targetContainer = -1;
        std::int32_t targetSlot = -1;
        std::int32_t bagSlot = -1;
        bool confirmed = false;
    };

    static constexpr Parts kFiguresPart = 1; // Refresh

    void RefreshParts(Parts parts) override;
    HUDSlot* SlotOf(CHUDWindow* sender) const;
    void StartAlteration(int kind, const ItemInstanceRecord* item, HUDSlot* source, std::int32_t targetContainer,
                         std::int32_t targetSlot);
    void TurnStep();

    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnTurnPressed(CHUDEventArgs* args);
    void OnManualUpgrade(CHUDEventArgs* args);
    void OnShowFashion(CHUDEventArgs* args);
    void OnUpgradeConfirmed(TZorMessageBox* box);
    void OnAlterationConfirmed(TZorMessageBox* box);
    void OnAlterationCancelled(TZorMessageBox* box);
    bool IsAlterationBoxOpen() const;

    std::int32_t serverMaxLevel_ = -1;
    std::int32_t autoUpgradeMaxLevel_ = -1;
    engine::HOBJECT model_ = engine::kNullObject;
    ModelTurn turn_;
    // The hand-off's question while it lives (the box deletes itself after a button).
    TZorMessageBox* alterationBox_ = nullptr;
    std::weak_ptr<const char> alterationBoxLife_;
    Pending pending_;
    std::vector<CHUDRoller*> changeLines_;
};

// Null while the page does not exist.
extern PanelPropertyEquipment* g_pPanelPropertyEquipment;
