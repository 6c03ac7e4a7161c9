// The world screen's corner map ("DlgMiniMap.xml"): the map control the map manager drives, the map name,
// the player's coordinates, zoom, the network-lag indicator with the server status tip, the server-line
// switch, the double-experience button, the map-instance button and its menu, the tussle button with its
// quit count-down, the find-NPC menu and the row of buttons that open other dialogs (help, rank, mail,
// daily, salary, online prize, auto-battle, growth assistant, close players).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/maps/HUDMap.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

class CDlgTickMessageBox;
class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMenu;
class CHUDPicture;
class DlgMenu_FindNPC;
class MiniMapRewardButtons;
class GuiMapPointEvent;
class IntervalTimer;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgMiniMap : public CHUDDialog {
public:
    static constexpr int kMaskShader = 70;
    static constexpr const char* kDoubleExpSprite = "hud\\Sprite\\ICONSpr\\DlgMiniMap_PicBtnDoubleExpSprShowBox.spr";
    static constexpr const char* kNewMailSprite = "hud\\Sprite\\MiniMap\\NewMail.spr";
    static constexpr std::uint32_t kTussleQuitMs = 30000;
    // What the tussle button does while shown: nothing, the queue dialog (707) or the quit menu (709).
    enum TussleMode : int { kTussleNone = 0, kTussleQueue = 1, kTussleMenu = 2 };

    // Becomes the module-wide instance and subscribes.
    DlgMiniMap();
    ~DlgMiniMap() override;
    DlgMiniMap(const DlgMiniMap&) = delete;
    DlgMiniMap& operator=(const DlgMiniMap&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void Draw(const CHUDDrawContext& context) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The scale of a zoom level: 1.3 to the power of the level, as (1/1.3^2) x 1.3^(level + 2).
    static float ZoomScale(int level);
    // The lag picture's style for a lag; 0 for a negative lag (the style stays).
    static int LagStyle(int lag);

    void LoadZoomLevel();
    void SaveZoomLevel();
    int GetZoomLevel() const { return zoomLevel_; }
    void ZoomIn();
    void ZoomOut();
    void CenterOn(const HUD_POSITION& point);
    void SetPositionText(int x, int y);
    void SetNetLag(int lag, int serverTime);
    void SetMapPicture(const CHUDBGStyle* picture);
    void SetMapName(const std::wstring& name);
    void SetMapNameStyle(int flag);

    MapSign* AddSign(const HUD_POSITION& point, std::int32_t type);
    void MoveSign(MapSign* sign, const HUD_POSITION& point) { if (map_) map_->MoveSign(sign, point); }
    void SetSignArrowFrame(MapSign* sign, int heading) { if (map_) map_->SetSelfArrowFrame(sign, heading); }
    void SetSignTip(MapSign* sign, const std::wstring& tip) { if (map_) map_->SetSignTip(sign, tip); }
    void SetSignFilter(std::uint32_t mask) { if (map_) map_->SetSignFilter(mask); }
    void SetPath(const std::vector<HUD_POSITION>& path) { if (map_) map_->SetPath(path); }
    void UpdatePathProgress(const std::vector<HUD_POSITION>& path) { if (map_) map_->UpdatePathProgress(path); }
    void ClearPath() { if (map_) map_->ClearPath(); }

    void SetFollowMember(int memberId) { followMember_ = memberId; }
    void OnBranchChosen(int itemId);
    // The line menu's command for the item, with the menu filled first (the team frames' "go to line").
    void RunBranchCommand(int itemId) {
        FillBranchMenu();
        OnBranchChosen(itemId);
    }
    void ShowInstanceQueueButton(bool show);
    // The tussle button and its frame shown, the map-instance button and its frame hidden; or the reverse.
    void ShowTussleButton(bool show);
    void RefreshNewMailSprite();
    CHUDWindow* GetHelpSpriteBox() const { return m_ui.m_pPicBtnHelpSprShowBox; }
    CHUDWindow* GetHelpSpriteBoxNew() const { return m_ui.m_pPicBtnHelp_SprShowBox; }

    HUDMap* GetMap() const { return map_; }
    DlgMenu_FindNPC* GetFindNpcMenu() const { return findNpcMenu_.get(); }
    // The NPC list key: the find-NPC menu pops up at its button, or closes when it is up.
    void ToggleFindNpcMenu();
    MiniMapRewardButtons* GetRewardButtons() const { return rewardButtons_.get(); }
    CHUDButton* GetFindNpcButton() const { return m_ui.m_pBtnFNPC; }
    CHUDMenu* GetBranchMenu() const { return branchMenu_; }
    CHUDButton* GetBranchButton() const { return m_ui.m_pBtnBranch; }
    CHUDButton* GetDoubleButton() const { return m_ui.m_pBtnDoubleExp; }
    CHUDButton* GetRankButton() const { return m_ui.m_pBtnRank; }
    CHUDButton* GetZoomInButton() const { return m_ui.m_pBtnZoomIn; }
    CHUDButton* GetMapInstButton() const { return m_ui.m_pBtnMapInst; }
    CHUDMenu* GetMapInstMenu() const { return mapInstMenu_; }
    CHUDMenu* GetTussleMenu() const { return tussleMenu_; }
    CHUDButton* GetTussleButton() const { return m_ui.m_pBtnPvp; }
    int GetTussleMode() const { return tussleMode_; }
    TZorMessageBox* GetTussleQuitBox() const { return tussleQuitBox_; }
    IntervalTimer* GetTussleQuitTimer() const { return tussleQuitTimer_; }
    CHUDButton* GetButton(const char* name) const;
    CHUDWindow* GetNewMailSprite() const { return m_ui.m_pPicBtnMail_SprShowBox; }
    CHUDButton* GetZoomOutButton() const { return m_ui.m_pBtnZoomOut; }
    CHUDLabel* GetNameLabel() const { return m_ui.m_pLblName; }
    CHUDLabel* GetPosXLabel() const { return m_ui.m_pLblPosX; }
    CHUDLabel* GetPosYLabel() const { return m_ui.m_pLblPosY; }
    CHUDPicture* GetLagPicture() const { return m_ui.m_pPicNetLag; }
    CHUDWindow* GetDoubleSprite() const { return m_ui.m_pPicBtnDoubleExp_SprShowBox; }
    CDlgTickMessageBox* GetSwitchWaitBox() const { return waitBox_; }
    TZorMessageBox* GetSwitchConfirmBox() const { return confirmBox_; }
    int GetDoubleSeconds() const { return doubleSeconds_; }
    int IsDoubleFrozen() const { return doubleFrozen_; }
    int GetWorldLevel() const { return worldLevel_; }
    bool IsWorldLevelReached() const { return worldLevelReached_; }
    const std::wstring& GetStatusText() const { return statusText_; }
    bool HasSentMidnightNotice() const { return midnightDay_ >= 0; }

private:
    struct Controls {
        CHUDButton* m_pBtnZoomIn = nullptr;
        CHUDButton* m_pBtnZoomOut = nullptr;
        CHUDButton* m_pBtnShowBigMap = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        CHUDLabel* m_pLblPosX = nullptr;
        CHUDLabel* m_pLblPosY = nullptr;
        CHUDPicture* m_pPicNetLag = nullptr;
        CHUDButton* m_pBtnFNPC = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnRank = nullptr;
        CHUDButton* m_pBtnTeamFind = nullptr;
        CHUDWindow* m_pPicBtnHelpSprShowBox = nullptr;
        CHUDButton* m_pBtnOnlinePrize = nullptr;
        CHUDButton* m_pBtnMapInst = nullptr;
        CHUDWindow* m_pFrmBtnMapInstBG = nullptr;
        CHUDButton* m_pBtnMail = nullptr;
        CHUDWindow* m_pPicBtnHelp_SprShowBox = nullptr;
        CHUDWindow* m_pPicBtnMail_SprShowBox = nullptr;
        CHUDButton* m_pBtnDayly = nullptr;
        CHUDButton* m_pBtnDoubleExp = nullptr;
        CHUDButton* m_pBtnLaborage = nullptr;
        CHUDWindow* m_pPicBtnDoubleExp_SprShowBox = nullptr;
        CHUDWindow* m_pFrmBtnPvp = nullptr;
        CHUDButton* m_pBtnPvp = nullptr;
        CHUDButton* m_pBtnBranch = nullptr;
        CHUDButton* m_pBtnAutoFight = nullptr;
        CHUDButton* m_pBtnGrowAssist = nullptr;
        CHUDButton* m_pBtnClosePlayers = nullptr;
        CHUDButton* m_pBtnInstanceQueue = nullptr;
        CHUDWindow* m_pFrmInstanceQueue = nullptr;
        CHUDLabel* m_pLblInstanceQueue = nullptr;
    };

    void UpdateZoomButtons();
    void RebuildStatusTip(int lag, int time);
    void RefreshDoubleButton();
    void FillBranchMenu();
    void RunSwitchWait(std::uint32_t waitMs);
    void SendLineSwitch(int mode);
    void RebuildInstanceTip();
    void OnMapClicked(GuiMapPointEvent* args);
    void OnZoomIn(CHUDEventArgs*);
    void OnZoomOut(CHUDEventArgs*);
    void OnShowBigMap(CHUDEventArgs*);
    void OnFindNpcPressed(CHUDEventArgs*);
    void OnRank(CHUDEventArgs*);
    void OnBranch(CHUDEventArgs*);
    void OnBranchMenu(CHUDEventArgs* args);
    void OnSwitchConfirmed(TZorMessageBox* box);
    void OnSwitchBoxClosed(TZorMessageBox* box);
    void OnDouble(CHUDEventArgs*);
    void OnMapInst(CHUDEventArgs*);
    void OnMapInstMenu(CHUDEventArgs*);
    void OnInstanceQueue(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    // The team finder: the sample world has no team to offer, so a prompt says so.
    void OnTeamFind(CHUDEventArgs*);
    void OnMail(CHUDEventArgs*);
    void OnDaily(CHUDEventArgs*);
    void OnTussle(CHUDEventArgs*);
    void OnTussleMenu(CHUDEventArgs*);
    void OnTussleQuitTimer(IntervalTimer*);
    void OnTussleQuitCancel(TZorMessageBox* box);
    void OnTussleQuitClosed(TZorMessageBox* box);
    void HideTussleQuitBox();
    void OnAutoFight(CHUDEventArgs*);
    void OnGrowAssist(CHUDEventArgs*);
    void OnClosePlayers(CHUDEventArgs*);

    Controls m_ui;
    HUDMap* map_ = nullptr;
    CHUDPicture* mapBg_ = nullptr;
    int zoomLevel_ = 0;
    int lag_ = 0;
    int serverTime_ = 0;
    int secondsCounted_ = 0;
    float reportTime_ = 0;
    std::unique_ptr<DlgMenu_FindNPC> findNpcMenu_;
    std::unique_ptr<MiniMapRewardButtons> rewardButtons_;
    CHUDMenu* branchMenu_ = nullptr;
    CHUDMenu* mapInstMenu_ = nullptr;
    CHUDMenu* tussleMenu_ = nullptr;
    HUDWindowRef<TZorMessageBox> tussleQuitBox_;
    IntervalTimer* tussleQuitTimer_ = nullptr;
    int tussleMode_ = kTussleNone;
    int chosenLine_ = 0;
    CDlgTickMessageBox* waitBox_ = nullptr;
    HUDWindowRef<TZorMessageBox> confirmBox_;
    int followMember_ = -1;
    int worldLevel_ = -1;
    bool worldLevelReached_ = false;
    int doubleFrozen_ = 1;
    int doubleSeconds_ = 0;
    float lastDrawTime_ = -1;
    float doubleElapsed_ = 0; // time of the double-experience count-down not yet counted off as seconds
    std::wstring statusText_;
    std::int64_t midnightDay_ = -1; // the server-local day whose midnight notice went out; -1 none yet
};

// Null while the dialog does not exist.
extern DlgMiniMap* g_pDlgMiniMap;
