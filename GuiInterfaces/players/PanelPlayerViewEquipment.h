// The equipment page of the player-view dialog: another player's 20 equipment slots (items, trumps, the
// mount), the player's model that two buttons turn, gang and spouse, level and fighting strength, the main
// combat values and a row of nine stars for the equipment's link star count. Everything comes from the
// data layer's viewed player; the dialog says when to refresh.
#pragma once

#include <cstdint>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "GuiInterfaces/common/ModelTurn.h"
#include "engine/LTMessage.h"
#include "game/hints/LinkEquipHint.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDModelPicture;
class CHUDPicture;
class HUDSlot;


enum BodySlot {
    BODY_SLOT_WEAPON = 0,
    BODY_SLOT_HEAD,
    BODY_SLOT_CLOAK,
    BODY_SLOT_SHOULDER,
    BODY_SLOT_CLOTHES,
    BODY_SLOT_GLOVE,
    BODY_SLOT_BELT,
    BODY_SLOT_TROUSERS,
    BODY_SLOT_SHOES,
    BODY_SLOT_DECORATE1,
    BODY_SLOT_DECORATE2,
    BODY_SLOT_TRUMP1,
    BODY_SLOT_TRUMP2,
    BODY_SLOT_TRUMP3,
    BODY_SLOT_PET,
    BODY_SLOT_NECKLACE,
    BODY_SLOT_RING1,
    BODY_SLOT_RING2,
    BODY_SLOT_INCENSE,
    BODY_SLOT_FASHION,
    BODY_SLOT_COUNT
};

class PanelPlayerViewEquipment : public CHUDPanel, public FrameUpdated {
public:
    static constexpr int kStars = 9;
    static constexpr const char* kStarSprite = "hud\\Sprite\\ItemLevelSpr\\TrumpStarSpr.spr";

    explicit PanelPlayerViewEquipment(CHUDWindow* parent);
    ~PanelPlayerViewEquipment() override;
    PanelPlayerViewEquipment(const PanelPlayerViewEquipment&) = delete;
    PanelPlayerViewEquipment& operator=(const PanelPlayerViewEquipment&) = delete;

    bool OnLayoutLoaded() override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;

    // The model picture shows the object; true.
    bool SetModel(engine::HOBJECT model);
    // Empties the slots and fills slots and texts from the viewed player; false without a player or
    // without the level row of the player's profession and level.
    bool Refresh();
    void UpdateStars();
    // The model back to its front view, and the picture's own turning on again.
    void ResetRotation();
    // Empties the 20 slots (their objects point into the viewed player's lists).
    void ClearSlots();

    float GetYaw() const { return turn_.yaw; }
    float GetSpeed() const { return turn_.speed; }
    int GetShownStars() const;

    struct Controls {
        HUDSlot* m_pSlotEquit[BODY_SLOT_COUNT] = {};
        CHUDLabel* m_pLblGang = nullptr;
        CHUDLabel* m_pLblFight = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDLabel* m_pLblAttack = nullptr;
        CHUDLabel* m_pLblAtkSpeed = nullptr;
        CHUDLabel* m_pLblHitRate = nullptr;
        CHUDLabel* m_pLblStrongHitRate = nullptr;
        CHUDLabel* m_pLblPhyDodgeRate = nullptr;
        CHUDLabel* m_pLblMgcDodgeRate = nullptr;
        CHUDLabel* m_pLblPhyDef = nullptr;
        CHUDLabel* m_pLblMgcDef = nullptr;
        CHUDLabel* m_pLblPhyToughLv = nullptr;
        CHUDLabel* m_pLblMgcToughLv = nullptr;
        CHUDLabel* m_pLblSpouse = nullptr;
        CHUDLabel* m_pLblSpouseName = nullptr;
        CHUDModelPicture* m_pMpicPreview = nullptr;
        CHUDButton* m_pBtnTurnLeft = nullptr;
        CHUDButton* m_pBtnTurnRight = nullptr;
        CHUDWindow* m_pPicStar[kStars] = {};
    } m_ui;

private:
    bool FillSlots();
    bool FillTexts();
    void StartTurning(CHUDEventArgs*);
    void TurnStep();

    ModelTurn turn_;
    LinkEquipLevels linkLevels_;
};
