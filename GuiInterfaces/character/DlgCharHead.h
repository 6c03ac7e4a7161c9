// The local player's portrait at the top left of the world screen ("DlgChar_Head.xml"): face and hair,
// model picture, name, level, profession, HP and MP bars, the PK mode button and its menu, the PvP and
// low-HP marks, the team marks and menu, the follower frame and its menu, and the phone validation button.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMenu;
class CHUDModelPicture;
class CHUDPicture;
class CHUDProgressBar;
class TZorMessageBox;
struct CHUDFontStyle;

namespace engine {
class MessageReader;
}

class DlgCharHead : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPvpConfirm = 79; // INLMSG_C2S_PVP_CONFIRM
    static constexpr std::int32_t kPvpRule = 1030;
    static constexpr std::int32_t kErrorNotLeader = 645;
    static constexpr const char* kPvpSprite = "hud\\Sprite\\head\\headpvp.spr";
    static constexpr const char* kLowHpSprite = "hud\\Sprite\\PVPSpr\\PVP_shouji_01.spr";

    // Team menu items.
    enum TeamItem : int {
        kTeamDismiss = 2,
        kTeamLeave = 3,
        kTeamFreeJoin = 4,
        kTeamFreePick = 100,
        kTeamRandom = 101,
        kTeamDemand = 102,
    };

    // Becomes the module-wide instance.
    DlgCharHead();
    ~DlgCharHead() override;
    DlgCharHead(const DlgCharHead&) = delete;
    DlgCharHead& operator=(const DlgCharHead&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Team size and captain marks; called when the team changes.
    void RefreshTeam();
    void ShowHpMpValues(bool show);
    // The PK mode change asks for confirmation before leaving mode 0.
    static bool NeedPkConfirm();
    // The head plates' template bars: window size, fill position and fill size; false without the bar.
    bool GetPlayerHudBarGeometry(HUD_SIZE& size, HUD_POSITION& pos, HUD_SIZE& fill) const;
    bool GetNpcHudBarGeometry(HUD_SIZE& size, HUD_POSITION& pos, HUD_SIZE& fill) const;

    // Menu choices (the menus' item events end here).
    void OnTeamMenuItem(int itemId);
    void OnFollowerMenuItem(int itemId);
    void OnPkMenuItem(int itemId);
    // Pops the team menu up at the point (nothing outside a team).
    void PopupTeamMenu(const HUD_POSITION& at);

    CHUDMenu* GetTeamMenu() const { return m_pMenuTeam; }
    CHUDMenu* GetFollowerMenu() const { return m_pMenuGF; }
    CHUDMenu* GetPkMenu() const { return m_pMenuPkMode; }
    std::int32_t GetDistributeMode() const { return distributeMode_; }
    bool GetValidationFlag() const { return validation_ != 0; }
    // The open PvP confirmation box, or null.
    TZorMessageBox* GetPvpBox() const { return pvpBox_; }

    struct Controls {
        CHUDPicture* m_pPicHair = nullptr;
        CHUDPicture* m_pPicFace = nullptr;
        CHUDPicture* m_pPicProfession = nullptr;
        CHUDPicture* m_pPicTeam = nullptr;
        CHUDLabel* m_pLblTeamNum = nullptr;
        CHUDPicture* m_pPicTeamCaptain = nullptr;
        CHUDProgressBar* m_pProgessBarHP = nullptr;
        CHUDProgressBar* m_pProgessBarMP = nullptr;
        CHUDLabel* m_pLblHP = nullptr;
        CHUDLabel* m_pLblMP = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        CHUDCheckBox* m_pCbxShowValue = nullptr;
        CHUDWindow* m_pHpMpBackGround = nullptr;
        CHUDWindow* m_pHpMpBackGroundRight = nullptr;
        CHUDWindow* m_pPnlPet = nullptr;
        CHUDPicture* m_PicPetHead = nullptr;
        CHUDPicture* m_PicPetClass = nullptr;
        CHUDProgressBar* m_pProgessBarPetHP = nullptr;
        CHUDLabel* m_pPetLevel = nullptr;
        CHUDButton* m_pBtnPkMode = nullptr;
        CHUDModelPicture* m_pMpic = nullptr;
        CHUDPicture* m_pPicPVPSprShowBox = nullptr;
        CHUDProgressBar* m_pPbrHUD = nullptr;
        CHUDProgressBar* m_pPbrNpcHud = nullptr;
        CHUDPicture* m_pPicAmort = nullptr;
        CHUDPicture* m_pPicPvpRule = nullptr;
        CHUDButton* m_pBtnPhoneMail = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

private:
    bool LoadMenus();
    bool BindControls();
    void Refresh();
    void RefreshPkButton(std::int32_t mode);
    void RefreshLowHp();
    void RefreshFollower();
    void ApplyLeaderItems();
    void OnPvpConfirm();
    void OnPvpAnswerYes(TZorMessageBox*);
    void OnPvpAnswerNo(TZorMessageBox*);
    // However the box ended (a button, the end of the character's session), it is forgotten.
    void OnPvpBoxClosed(TZorMessageBox* box);
    void SendPvpAnswer(std::uint32_t answer);
    void OnHangUpResponse(engine::MessageReader* reader);
    void OnPkSwitchResult(engine::MessageReader* reader);
    void OnDistributeMode(engine::MessageReader* reader);
    void OnPvpRuleNotice();

    void OnShowValueChecked(CHUDEventArgs* args);
    void OnPetLevelClick(CHUDEventArgs*);
    void OnPetLevelRightUp(CHUDEventArgs*);
    void OnPkButtonDown(CHUDEventArgs*);
    void OnModelClick(CHUDEventArgs*);
    void OnModelRightUp(CHUDEventArgs*);
    void OnPhoneMailDown(CHUDEventArgs*);
    void OnTeamMenuEvent(CHUDEventArgs* args);
    void OnFollowerMenuEvent(CHUDEventArgs* args);
    void OnPkMenuEvent(CHUDEventArgs* args);

    Controls m_ui;
    CHUDMenu* m_pMenuTeam = nullptr;
    CHUDMenu* m_pMenuGF = nullptr;
    CHUDMenu* m_pMenuPkMode = nullptr;
    HUDWindowRef<TZorMessageBox> pvpBox_;
    std::int32_t distributeMode_ = -1;
    std::int32_t validation_ = 0;
    // The name label's font style as the layout gave it, taken at the first refresh. It belongs to the HUD
    // resources the dialog was made with, so it is kept no longer than the dialog.
    const CHUDFontStyle* defaultNameFont_ = nullptr;
    bool defaultNameFontTaken_ = false;
};

// Sets the name label's font and colour by the character's state flags and PK value: flagged (bit value
// 2) font 1041 colour 1252; else below 500 the default font and colour 1250; else font 1041 colour 1251.
void ApplyPlayerNameStyle(CHUDLabel* label, std::int32_t stateFlags, std::int32_t pkValue,
                          const CHUDFontStyle* defaultFont);

// Null while the dialog does not exist.
extern DlgCharHead* g_pDlgCharHead;
