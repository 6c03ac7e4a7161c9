// The target frame of the world screen ("DlgTarget.xml"): the selected object's name, level, hit points,
// profession or damage type, model picture and buffs, in the skin of its kind (normal, elite, boss); for
// another player the button row and the name's right-click menu. It follows the server's selection
// (118) and drops a target that vanished or fell under an effect that ends targeting.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}

class CHUDEventArgs;
class CHUDLabel;
class CHUDMenu;
class CHUDModelPicture;
class CHUDProgressBar;
struct CHUDColorStyle;
struct CHUDFontStyle;
struct CHUDSplitStyle;
class HUDSlot;
class PanelTargetBtn;
class PanelTargetBuff;
class PanelTargetSkin;
struct PlayerRecord;
struct WorldObjectRecord;

class DlgTarget : public CHUDDialog {
public:
    static constexpr int kPlainFrameStyle = 2113;

    // Becomes the module-wide instance.
    DlgTarget();
    ~DlgTarget() override;
    DlgTarget(const DlgTarget&) = delete;
    DlgTarget& operator=(const DlgTarget&) = delete;

    int OnInitDialog() override;
    void OnHide() override;
    void Update() override;
    void Draw(const CHUDDrawContext& context) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The current target (0 = none).
    std::uint64_t GetTargetId() const { return targetId_; }
    // The target's name (UTF-8; empty without a target or a record).
    const std::string& GetTargetName() const { return targetName_; }
    // Shows the object of the id (what 118 does).
    void SetTarget(std::uint64_t id);
    // What the frame does before each draw while shown: drops a gone or untargetable target and follows
    // the target's name style, level and hit points.
    void UpdateFrame();
    // Opens the name's menu at the point (another player only).
    void PopupNameMenu(const HUD_POSITION& at);
    void OnMenuItem(int item);

    bool IsPlayerTarget() const { return playerFlag_ != 0; }
    CHUDMenu* GetMenu() const { return m_pMenuSameCamp; }
    CHUDLabel* GetNameLabel() const { return m_pLblName; }
    CHUDLabel* GetLevelLabel() const { return m_pLblLevel; }
    CHUDProgressBar* GetHpBar() const { return m_pProgessBarHP; }
    HUDSlot* GetProfessionSlot() const { return m_pSltRace; }
    CHUDWindow* GetNameFrame() const { return m_pFrmName; }
    PanelTargetSkin* GetNormalSkin() const { return m_pPanelNormal; }
    PanelTargetSkin* GetBossSkin() const { return m_pPanelBoss; }
    PanelTargetSkin* GetEliteSkin() const { return m_pPanelElite; }
    PanelTargetBuff* GetBuffPanel() const { return m_pPanelBuff; }
    PanelTargetBtn* GetButtonPanel() const { return m_pPanelBtn; }

private:
    void Reset();
    void FillCreature();
    void FillPlayer();
    void SetNameLevelHp(const std::string& name, const std::wstring& level, std::int32_t hp, std::int32_t maxHp);
    void SetHp(std::int32_t hp, std::int32_t maxHp);
    void ShowPicture(std::int32_t resourceId, const std::wstring& tip);
    std::wstring CreatureLevelText() const;
    void ApplyCreatureNameStyle();
    void ApplySkin(std::uint8_t kind);
    void RefreshBuffs();
    void ClearRecords();
    void OnNameRightReleased(CHUDEventArgs* args);
    void OnMenuEvent(CHUDEventArgs* args);

    CHUDMenu* m_pMenuSameCamp = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDLabel* m_pLblLevel = nullptr;
    CHUDProgressBar* m_pProgessBarHP = nullptr;
    CHUDWindow* m_pPicProfessionBGMini = nullptr;
    HUDSlot* m_pSltRace = nullptr;
    CHUDWindow* m_pFrmName = nullptr;
    CHUDWindow* m_pPanel = nullptr;
    PanelTargetSkin* m_pPanelNormal = nullptr;
    PanelTargetSkin* m_pPanelBoss = nullptr;
    PanelTargetSkin* m_pPanelElite = nullptr;
    PanelTargetBuff* m_pPanelBuff = nullptr;
    PanelTargetBtn* m_pPanelBtn = nullptr;
    CHUDModelPicture* m_pMpic = nullptr;

    const CHUDColorStyle* layoutColour_ = nullptr;
    const CHUDFontStyle* layoutFont_ = nullptr;
    const CHUDSplitStyle* layoutFrame_ = nullptr;

    std::uint64_t targetId_ = 0;
    std::string targetName_;
    const WorldObjectRecord* creature_ = nullptr;
    const PlayerRecord* player_ = nullptr;
    bool localPlayer_ = false;
    std::int32_t playerFlag_ = 0;
    std::int32_t levelCap_ = 0;
};

// Null while the dialog does not exist.
extern DlgTarget* g_pDlgTarget;
