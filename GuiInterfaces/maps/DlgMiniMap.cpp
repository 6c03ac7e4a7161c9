/*
 * Runs the mini map dialog: the map with its signs, a status tip, and buttons that open other
 * dialogs or send requests. Messages arrive in OnMessage, which stores their values in members
 * that later frames read. Between messages Update counts the server time and the double-experience
 * seconds by itself. Switching lines is a chain: OnBranch asks for the list, the menu pops up, the
 * choice is confirmed and a request goes out, which may be followed by a wait and a second
 * request. The destructor must undo the subscriptions, as the data layer would otherwise call a
 * dead dialog.
 */
#include "GuiInterfaces/maps/DlgMiniMap.h"

#include <cmath>
#include <ctime>

#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/maps/DlgMenu_FindNPC.h"
#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/pvp/DlgTussleQueue.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "GuiInterfaces/trade/MiniMapRewardButtons.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CLoginSpec.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/ServerGroupRecord.h"
#include "game/common/LocalPlayer.h"
#include "game/login/ServerLines.h"
#include "game/login/ServerListEntry.h"
#include "engine/LTMessage.h"
#include "game/common/GuiMapPointEvent.h"
#include "game/common/PooledObjectFactory.h"
#include "GuiInterfaces/common/SharedDialogChecks.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCommon.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/CrtRandom.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgMiniMap* g_pDlgMiniMap = nullptr;

namespace {

constexpr const char* kDlgMiniMapLogFile = "GuiInterfaces\\DlgMiniMap";
constexpr const char* kZoomKey = "LastZoomLevel";
constexpr int kNameStyle = 1240;
constexpr int kNameStylePvp = 1241;
// OnRank asks for a level above this, so 16 is the first that opens the ranking.
constexpr int kRankLevel = 15;
// Ten minutes; the warning comes when the time left falls to this value or below.
constexpr int kDoubleWarnSeconds = 600;
constexpr int kDoubleSecondsAttr = 161;
constexpr int kTipFont = 10000;

// These numbers are part of the message protocol and must stay as they are. The double-experience
// request, the midnight notice, the map-instance action and the tussle quit are sent from here and
// are not subscribed to.
enum : std::uint32_t {
    kMsgAccountLogin = 1,
    kMsgLineList = 35,
    kMsgLineSwitchResponse = 36,
    kMsgWorldLevel = 46,
    kMsgInstanceInfo = 605,
    kMsgDoubleExpResponse = 630,
    kMsgDoubleExpRequest = 631,
    kMsgTimeZero = 760,
    kMsgDoubleExpChanged = 937,
    kMsgInviteMe = 190,
    kMsgMapInstAction = 606,
    kMsgMailListInit = 614,
    kMsgMailListAdd = 615,
    kMsgMailOperateResponse = 617,
    kMsgTussleQueueStart = 707,
    kMsgTussleUnfinished = 708,
    kMsgTussleEnter = 709,
    kMsgTussleExit = 710,
    kMsgQuitTussle = 712,
    kMsgTeamMemberAdd = 728,
};

constexpr std::uint32_t kInviteTussle = 91;
constexpr int kPropertyAssistantPage = 5;

// The constructor subscribes to these ids and the destructor runs the same list to unsubscribe. A
// new case in OnMessage needs its id here too, or the message does not arrive.
constexpr std::uint32_t kSubscriptions[] = {kMsgInstanceInfo,      kMsgAccountLogin,       kMsgPlayerLogin,
                                            kMsgLineList,          kMsgLineSwitchResponse, kMsgWorldLevel,
                                            kMsgDoubleExpResponse, kMsgTeamMemberAdd,      kMsgDoubleExpChanged,
                                            kMsgMailListInit,      kMsgMailListAdd,        kMsgMailOperateResponse,
                                            kMsgPlayerLogout,      kMsgInviteMe,           kMsgTussleQueueStart,
                                            kMsgTussleUnfinished,  kMsgTussleEnter,        kMsgTussleExit};

std::wstring Text(const char* key) {
    return GetHUDString(key);
}

void LogLoadFailure(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgMiniMapLogFile, line).c_str());
}

// The server chosen in the server list, or false when none is.
bool SelectedServer(ServerListEntry& out) {
    return g_pDlgServerList && g_pDlgServerList->GetSelectedServer(out);
}

// "IDS_DLG_CHARSELEXIT_SERVERTHREADNAME": the chosen server's name and the line ("青龙 2线").
std::wstring LineName(int lineId) {
    ServerListEntry server;
    // Without a chosen server the name is emptied, whatever the call left in it, and the text
    // carries just the line.
    if (!SelectedServer(server)) server.name.clear();
    std::wstring name;
    FormatTextW(name, Text("IDS_DLG_CHARSELEXIT_SERVERTHREADNAME"), server.name, lineId);
    return name;
}

void ToggleShown(CHUDWindow* dialog) {
    if (dialog) dialog->Show(dialog->IsVisible() ? 0 : 1);
}

} // namespace

DlgMiniMap::DlgMiniMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiniMap = this;
    DataLayer& bus = DataLayer_Instance();
    for (std::uint32_t id : kSubscriptions) bus.Subscribe(id, NewDataLayerMessageHandler(this, &DlgMiniMap::OnMessage));
}

DlgMiniMap::~DlgMiniMap() {
    // Comes first, so no message reaches the dialog while its parts are being taken down.
    for (std::uint32_t id : kSubscriptions) DataLayer_Instance().Unsubscribe(id, this);
    MapManager::Instance().ForgetSigns(false);
    if (tussleQuitTimer_) {
        // The timer leaves the list before it is deleted, or the list would go on running a dead
        // timer.
        IntervalTimerList::Instance().Remove(tussleQuitTimer_);
        delete tussleQuitTimer_;
    }
    findNpcMenu_.reset();
    rewardButtons_.reset();
    // These menus belong to the dialog. The branch menu is made with a null parent, so no parent
    // window would delete it.
    delete mapInstMenu_;
    delete tussleMenu_;
    delete branchMenu_;
    if (g_pDlgMiniMap == this) g_pDlgMiniMap = nullptr;
}

// Binds the layout's controls to members and their clicks to handlers, and makes the menus that
// hang on the buttons. A step that fails ends the method with 0 and leaves the later ones undone,
// which is why many methods here test their controls for null before use.
int DlgMiniMap::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(HUDMap, map_, "DlgMiniMap_MiniMap", kDlgMiniMapLogFile);
    map_->BindNativeEvent(this, GuiMapPointEvent::kClickId, &DlgMiniMap::OnMapClicked);
    map_->SetEdgeClamping(true);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, mapBg_, "DlgMiniMap_Pic_Background", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnZoomIn, "DlgMiniMap_ZoomIn", kDlgMiniMapLogFile);
    m_ui.m_pBtnZoomIn->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnZoomIn);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnZoomOut, "DlgMiniMap_ZoomOut", kDlgMiniMapLogFile);
    m_ui.m_pBtnZoomOut->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnZoomOut);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnShowBigMap, "DlgMiniMap_ShowBigMap", kDlgMiniMapLogFile);
    m_ui.m_pBtnShowBigMap->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnShowBigMap);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblName, "DlgMiniMap_MapName", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPosX, "DlgMiniMap_Value_X", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPosY, "DlgMiniMap_Value_Y", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicNetLag, "DlgMiniMap_Picture", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnFNPC, "DlgMiniMap_BtnFNPC", kDlgMiniMapLogFile);
    findNpcMenu_ = std::make_unique<DlgMenu_FindNPC>(this);
    m_ui.m_pBtnFNPC->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMiniMap::OnFindNpcPressed);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgMiniMap_BtnHelp", kDlgMiniMapLogFile);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnHelp);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRank, "DlgMiniMap_BtnRank", kDlgMiniMapLogFile);
    m_ui.m_pBtnRank->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnRank);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTeamFind, "DlgMiniMap_BtnTeam", kDlgMiniMapLogFile);
    m_ui.m_pBtnTeamFind->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnTeamFind);
    m_ui.m_pBtnTeamFind->SetSprite(kNewMailSprite);
    m_ui.m_pBtnTeamFind->ShowSprite(0);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnHelpSprShowBox, "DlgMiniMap_PicBtnHelpSprShowBox", kDlgMiniMapLogFile);
    // The guide's marks lie over the help button, and a box without size still takes the click at its own
    // point (the button's centre for the ring): a click on either is the button's.
    m_ui.m_pPicBtnHelpSprShowBox->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnHelp);
    // The salary and online-prize buttons' clicks belong to the reward buttons (made below).
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnOnlinePrize, "DlgMiniMap_BtnOnlinePrize", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnMapInst, "DlgMiniMap_BtnMapInst", kDlgMiniMapLogFile);
    m_ui.m_pBtnMapInst->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnMapInst);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmBtnMapInstBG, "DlgMiniMap_FrmBtnMapInstBG", kDlgMiniMapLogFile);
    if (!(mapInstMenu_ = CHUDWidgetFactory_Instance().LoadMenu("MenuMapInst.xml"))) {
        LogLoadFailure("m_pMenuMapInst", __LINE__);
        return 0;
    }
    mapInstMenu_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgMiniMap::OnMapInstMenu);
    if (!(tussleMenu_ = CHUDWidgetFactory_Instance().LoadMenu("MenuTussle.xml"))) {
        LogLoadFailure("m_pTussleMenu", __LINE__);
        return 0;
    }
    tussleMenu_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgMiniMap::OnTussleMenu);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnMail, "DlgMiniMap_Mail", kDlgMiniMapLogFile);
    m_ui.m_pBtnMail->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnMail);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnHelp_SprShowBox, "DlgMiniMap_PicBtnHelp_SprShowBoxNew", kDlgMiniMapLogFile);
    m_ui.m_pPicBtnHelp_SprShowBox->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnHelp);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnMail_SprShowBox, "DlgMiniMap_PicBtnMail_SprShowBox", kDlgMiniMapLogFile);
    // The new-mail mark lies over the envelope while mail waits: a click on it is the envelope's.
    m_ui.m_pPicBtnMail_SprShowBox->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnMail);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDayly, "DlgMiniMap_BtnDaily", kDlgMiniMapLogFile);
    m_ui.m_pBtnDayly->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnDaily);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDoubleExp, "DlgMiniMap_BtnDouble", kDlgMiniMapLogFile);
    m_ui.m_pBtnDoubleExp->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnDouble);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnLaborage, "DlgMiniMap_BtnSalary", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnDoubleExp_SprShowBox, "DlgMiniMap_PicBtnDoubleExpSprShowBox",
                            kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmBtnPvp, "DlgMiniMap_FrmBtnPvp", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPvp, "DlgMiniMap_BtnPvp", kDlgMiniMapLogFile);
    m_ui.m_pBtnPvp->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnTussle);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnBranch, "DlgMiniMap_BtnBrach", kDlgMiniMapLogFile);
    m_ui.m_pBtnBranch->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnBranch);
    // Starts with no rows and no height; FillBranchMenu puts in the rows at login and with each
    // complete line list.
    branchMenu_ = new CHUDMenu(nullptr, -1, HUD_RECT(0, 0, 180, 0));
    branchMenu_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgMiniMap::OnBranchMenu);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnAutoFight, "DlgMiniMap_BtnAuto", kDlgMiniMapLogFile);
    m_ui.m_pBtnAutoFight->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnAutoFight);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnGrowAssist, "DlgMiniMap_BtnGrowAssist", kDlgMiniMapLogFile);
    m_ui.m_pBtnGrowAssist->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnGrowAssist);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClosePlayers, "DlgMiniMap_BtnClosePlayers", kDlgMiniMapLogFile);
    m_ui.m_pBtnClosePlayers->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnClosePlayers);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnInstanceQueue, "DlgMiniMap_Btn_Instance", kDlgMiniMapLogFile);
    m_ui.m_pBtnInstanceQueue->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnInstanceQueue);
    m_ui.m_pBtnInstanceQueue->SetTips(Text("IDS_DLGMINIMAP_BTN_HNIT_INSTANCE_QUEUE"));
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmInstanceQueue, "DlgMiniMap_FrmInstance", kDlgMiniMapLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblInstanceQueue, "DlgMiniMap_LblInstance", kDlgMiniMapLogFile);
    // The queue button and its label stay hidden until ShowInstanceQueueButton(true). Their frame
    // is not touched here, because Update makes it follow the button.
    m_ui.m_pBtnInstanceQueue->Show(0);
    m_ui.m_pLblInstanceQueue->Show(0);
    ShowTussleButton(false);
    // Made after the salary and online-prize buttons are bound, since their clicks are handled by
    // this object.
    rewardButtons_ = std::make_unique<MiniMapRewardButtons>(this);
    return 1;
}

// This equals 1.3 to the power of the level: level 0 gives 1.0, level -2 about 0.59 and level 2
// gives 1.69.
float DlgMiniMap::ZoomScale(int level) {
    return static_cast<float>(1.0 / (1.3 * 1.3) * std::pow(1.3, level + 2));
}

// Picks the picture for a lag: up to and including 300 the first, up to and including 500 the
// second, above that the third. A negative lag gives 0, which RebuildStatusTip takes as a sign to
// leave the picture alone.
int DlgMiniMap::LagStyle(int lag) {
    if (lag < 0) return 0;
    if (lag <= 300) return 2073;
    if (lag <= 500) return 2074;
    return 2075;
}

void DlgMiniMap::UpdateZoomButtons() {
    if (!m_ui.m_pBtnZoomIn || !m_ui.m_pBtnZoomOut) return;
    // The levels run from -2 to 2, and the button that would leave this range is disabled.
    m_ui.m_pBtnZoomOut->Enable(zoomLevel_ > -2 ? 1 : 0);
    m_ui.m_pBtnZoomIn->Enable(zoomLevel_ < 2 ? 1 : 0);
}

void DlgMiniMap::LoadZoomLevel() {
    zoomLevel_ = -2;
    int stored = 0;
    // A stored value is clamped to the range, so 5 becomes 2 and -7 becomes -2. With no stored
    // value the map starts fully zoomed out at -2.
    if (g_ProfileAccount.GetSetting(kZoomKey, stored)) zoomLevel_ = stored < -2 ? -2 : stored > 2 ? 2 : stored;
    UpdateZoomButtons();
    // Sets the absolute scale for the level. ZoomIn and ZoomOut only take steps from there, so
    // this must run before the level and the map's scale can agree.
    if (map_) map_->SetScale(ZoomScale(zoomLevel_));
    if (m_ui.m_pLblName) m_ui.m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(kNameStyle));
}

void DlgMiniMap::SaveZoomLevel() {
    g_ProfileAccount.SetSetting(kZoomKey, zoomLevel_);
    g_ProfileAccount.Save();
}

void DlgMiniMap::ZoomIn() {
    // Tested before anything changes, because the map's scale and the level counted here must move
    // together.
    if (zoomLevel_ >= 2 || !map_) return;
    map_->ZoomIn();
    ++zoomLevel_;
    UpdateZoomButtons();
}

void DlgMiniMap::ZoomOut() {
    // For whole numbers this means -2 or lower: from -1 one more step is allowed, from -2 none.
    if (zoomLevel_ < -1 || !map_) return;
    map_->ZoomOut();
    --zoomLevel_;
    UpdateZoomButtons();
}

void DlgMiniMap::CenterOn(const HUD_POSITION& point) {
    if (map_) map_->SetViewCenter(point);
}

void DlgMiniMap::SetPositionText(int x, int y) {
    std::wstring text;
    // Pads to at least three digits, so 7 becomes 007, while 1234 keeps its four digits.
    if (m_ui.m_pLblPosX) m_ui.m_pLblPosX->SetCaption(CHUDString(FormatTextW(text, L"%03d", x)));
    if (m_ui.m_pLblPosY) m_ui.m_pLblPosY->SetCaption(CHUDString(FormatTextW(text, L"%03d", y)));
}

// Stores a report of lag and server time and notes when it came. Update adds the seconds counted
// since then, so the clock in the tip goes on between reports. Resetting the count to 0 makes the
// next later frame rebuild the tip.
void DlgMiniMap::SetNetLag(int lag, int serverTime) {
    lag_ = lag;
    serverTime_ = serverTime;
    secondsCounted_ = 0;
    reportTime_ = CHUDManager_Instance().GetTime();
}

void DlgMiniMap::SetMapPicture(const CHUDBGStyle* picture) {
    if (map_) map_->SetBackground(picture);
}

void DlgMiniMap::SetMapName(const std::wstring& name) {
    if (m_ui.m_pLblName) m_ui.m_pLblName->SetCaption(CHUDString(name));
}

void DlgMiniMap::SetMapNameStyle(int flag) {
    if (m_ui.m_pLblName)
        m_ui.m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(flag ? kNameStylePvp : kNameStyle));
}

MapSign* DlgMiniMap::AddSign(const HUD_POSITION& point, std::int32_t type) {
    if (!map_) return nullptr;
    MapSign* sign = map_->AddSign(point, type);
    // Team members and the spouse get an edge arrow on their sign; other sign types do not.
    if (type == MapManager::kSignTeam || type == MapManager::kSignSpouse) map_->SetEdgeArrow(sign, true);
    return sign;
}

void DlgMiniMap::ShowInstanceQueueButton(bool show) {
    if (!m_ui.m_pBtnInstanceQueue || !m_ui.m_pLblInstanceQueue) return;
    m_ui.m_pBtnInstanceQueue->Show(show ? 1 : 0);
    m_ui.m_pLblInstanceQueue->Show(show ? 1 : 0);
}

// Rebuilds the status tip from scratch: lag, server level and line, date and time, and the level
// limit. It also refreshes the tips and caption of related buttons and sends the midnight notice.
// Update calls it about once a second while the mini map is shown, so what is set here overwrites
// what others put in the same place.
void DlgMiniMap::RebuildStatusTip(int lag, int time) {
    if (m_ui.m_pPicNetLag && LagStyle(lag))
        m_ui.m_pPicNetLag->SetBGStyle(CHUDRes_Instance().GetBGStyle(LagStyle(lag)));
    std::wstring text, line;
    FormatTextW(text, Text("IDS_DLG_MINIMAP_NETLAG"), lag);
    const PlayerRecord* player = LocalPlayer();
    // Without a local player the line is 0, which the tips then show.
    const int playerLine = player ? player->Attr(PlayerRecord::kServerLine) : 0;
    ServerListEntry server;
    // The two server lines are left out when no server is chosen.
    if (SelectedServer(server)) {
        text += L"\n" + FormatTextW(line, Text("IDS_DLG_MINIMAP_SERVER_LEVEL"), server.level);
        text += L"\n" + FormatTextW(line, Text("IDS_DLG_MINIMAP_SERVER_LINE"), server.name, playerLine);
    }
    CHUDString date;
    text += L"\n";
    text += FormatDateYMDHMS(date, time);
    if (worldLevel_ >= 1 && g_pDataTemplate) {
        if (const ServerLevelLimit* record = g_pDataTemplate->GetServerLevelLimit(worldLevel_)) {
            // The limit is value12 of the current record once its level is reached. Before that,
            // world level 1 uses its own value8, and a higher level uses value12 of the record
            // named by nextId. It stays 0 when that next record does not exist, and then no limit
            // lines are added.
            int limit = 0;
            if (worldLevelReached_) {
                limit = record->value12;
            } else if (worldLevel_ == 1) {
                limit = record->value8;
            } else if (const ServerLevelLimit* next = g_pDataTemplate->GetServerLevelLimit(record->nextId)) {
                limit = next->value12;
            }
            if (limit != 0) {
                text += L"\n" + FormatTextW(line, Text("IDS_DLGMINMAP_SERVER_LV_LIMIT"), limit);
                if (!worldLevelReached_) {
                    text += L"\n" + FormatTextW(line, Text("IDS_DLGMINMAP_SERVER_OPEN_LV_LIMIT_1"), record->value12);
                    text += L"\n" + FormatTextW(line, Text("IDS_DLGMINMAP_SERVER_OPEN_LV_LIMIT_2"), record->value8,
                                                 record->value4);
                }
            }
        }
    }
    statusText_ = text;
    if (m_ui.m_pPicNetLag) m_ui.m_pPicNetLag->SetTips(text);
    if (m_ui.m_pBtnBranch) m_ui.m_pBtnBranch->SetTips(FormatTextW(line, Text("IDS_DLG_MINIMAP_BRANCH_TIP"), playerLine));
    // The plain tip is set only outside a map instance. Inside one, the button carries the tooltip
    // from RebuildInstanceTip, which this would replace every second.
    if (m_ui.m_pBtnMapInst && !(g_pMapInstanceDao && g_pMapInstanceDao->GetInstanceList()))
        m_ui.m_pBtnMapInst->SetTips(Text("IDS_DLGMINIMAP_BTN_INSTANCE_TIPS"));
    if (g_pDlgInstanceQueue && m_ui.m_pBtnInstanceQueue && m_ui.m_pLblInstanceQueue) {
        const int queued = g_pDlgInstanceQueue->GetQueueCount();
        // An empty queue shows no text; two queued give 2/6.
        m_ui.m_pLblInstanceQueue->SetCaption(queued == 0 ? CHUDString()
                                                          : platform::FormatWide(L"%d/%d", queued, 6));
    }

    // The midnight notice: once a day, in the one second 00:00:S of the server's local clock.
    static const int second = platform::CrtRand() % 16 + 15;
    // The server time is divided by 1000 because the calendar functions take whole seconds.
    if (g_pSystemInfoSpec) {
        const std::time_t seconds = static_cast<std::time_t>(g_pSystemInfoSpec->GetServerTime() / 1000);
        std::tm local {};
        localtime_r(&seconds, &local);
        // Numbers the day uniquely: the day of the year is at most 365, so it does not run into
        // the year part. The first day of 2024 has tm_year 124 and tm_yday 0 and gives 124000.
        const std::int64_t day = static_cast<std::int64_t>(local.tm_year) * 1000 + local.tm_yday;
        // A second rebuild within the same second finds the day already noted and sends nothing.
        if (local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == second && day != midnightDay_) {
            midnightDay_ = day;
            // The same notice goes to this client's own message handling and to the server.
            LoopBackToClient(NewGameMessage(7, kMsgTimeZero), 0);
            SendToServer(NewGameMessage(6, kMsgTimeZero), 1);
        }
    }
}

void DlgMiniMap::Update() {
    // Nothing is counted or refreshed while the dialog is hidden. The differences in time below
    // make up for the gap on the next shown frame.
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    CHUDManager& hud = CHUDManager_Instance();
    const float now = hud.GetTime();
    // Lets one rebuild through for each second since the report. At 0.02 seconds the count goes
    // from 0 to 1, and the next rebuild waits until more than 1 second has passed. After a long
    // gap it catches up by one second per frame.
    if (now - reportTime_ > static_cast<float>(secondsCounted_)) {
        ++secondsCounted_;
        RebuildStatusTip(lag_, serverTime_ + secondsCounted_);
    }
    // The tip is built only under the mouse, and on each such frame, so the time left is seen
    // running down.
    if (m_ui.m_pBtnDoubleExp && m_ui.m_pBtnDoubleExp->IsHovered()) {
        std::wstring tip = Text("IDS_DLGDOUBLE_CAPTION") + L":";
        std::wstring duration = FormatDuration(static_cast<std::int64_t>(doubleSeconds_), 3);
        // The formatter can give an empty text, for which a plain 0 is shown.
        tip += duration.empty() ? L"0" : duration;
        if (doubleSeconds_ == 0) tip += Text("IDS_DLGDOUBLE_UNABLE");
        m_ui.m_pBtnDoubleExp->SetTips(tip);
    }
    // Counts the remaining time down locally while it is running. Fractions are kept in
    // doubleElapsed_: with 2.5 seconds gathered, the loop takes off two seconds and leaves 0.5 for
    // later frames.
    if (doubleSeconds_ != 0 && !doubleFrozen_ && lastDrawTime_ >= 0) {
        doubleElapsed_ += now - lastDrawTime_;
        while (doubleElapsed_ > 1.0f) {
            doubleElapsed_ -= 1.0f;
            // The test for a positive value keeps the count from going below 0 when several
            // seconds are taken off at once. The button is refreshed only at the step that reaches
            // 0.
            if (doubleSeconds_ > 0 && --doubleSeconds_ == 0) RefreshDoubleButton();
        }
    }
    // Set on frozen frames too, so the time spent frozen is not charged when the count-down
    // resumes.
    lastDrawTime_ = now;
    // The frame follows the button on each update, so code that shows or hides the button need not
    // touch the frame.
    if (m_ui.m_pFrmInstanceQueue && m_ui.m_pBtnInstanceQueue)
        m_ui.m_pFrmInstanceQueue->Show(m_ui.m_pBtnInstanceQueue->IsVisible() ? 1 : 0);
}

void DlgMiniMap::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    // The map and its background are drawn through the round mask. The background picture is drawn only
    // here, so its shader stays set between frames: set and reset around each draw, its setter would mark
    // every frame changed.
    if (map_) map_->SetMaskShader(kMaskShader);
    if (mapBg_) mapBg_->SetEffectShader(kMaskShader);
    CHUDDialog::Draw(context);
    if (map_) map_->SetMaskShader(-1);
}

// --- double experience ---

void DlgMiniMap::RefreshDoubleButton() {
    // Gives the button one of three looks. With no time left it is disabled, with time left but
    // frozen it is enabled and still, and while time runs it is enabled and blinks. It must be
    // called after a change of doubleFrozen_ or when doubleSeconds_ reaches or leaves 0.
    if (!m_ui.m_pBtnDoubleExp || !m_ui.m_pPicBtnDoubleExp_SprShowBox) return;
    // The sprite's picture lies over the button: it is shown only while the sprite blinks.
    if (doubleFrozen_ || doubleSeconds_ == 0) {
        // Frozen with 300 seconds left, the button can be clicked to resume; with 0 seconds it
        // cannot, frozen or not.
        m_ui.m_pBtnDoubleExp->Enable(doubleFrozen_ && doubleSeconds_ > 0 ? 1 : 0);
        m_ui.m_pPicBtnDoubleExp_SprShowBox->ShowSprite(0);
        m_ui.m_pPicBtnDoubleExp_SprShowBox->Show(0);
        return;
    }
    m_ui.m_pBtnDoubleExp->Enable(1);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->SetSprite(kDoubleExpSprite);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->SetSpriteLoop(1);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->ShowSprite(1);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->Show(1);
}

void DlgMiniMap::OnDouble(CHUDEventArgs*) {
    // The state flips here at once, without waiting for the server. The server's answer, handled
    // in OnMessage, sets the flag again and so has the last word.
    doubleFrozen_ = doubleFrozen_ ? 0 : 1;
    MessageWriterHolder message = NewGameMessage(6, kMsgDoubleExpRequest);
    if (message) {
        message->PutBits(static_cast<std::uint32_t>(doubleFrozen_), 32);
        SendToServer(message, 1);
    }
    RefreshDoubleButton();
}

// --- server lines ---

void DlgMiniMap::OnBranch(CHUDEventArgs*) {
    // Only asks for the lines. The menu pops up when the list arrives in OnMessage.
    if (const PlayerRecord* player = LocalPlayer()) SendLineUpdateRequest(player->CharacterId());
}

void DlgMiniMap::FillBranchMenu() {
    // Fills the menu from the data layer's server groups, after removing the old rows. A row's id
    // is the group's index, while the line's own id travels as the row's data, where
    // OnBranchChosen reads it. The two can differ, so an index must not be taken for a line.
    if (!branchMenu_ || !g_pLoginSpec) return;
    while (branchMenu_->GetItemCount() > 0) branchMenu_->RemoveItem(0);
    const PlayerRecord* player = LocalPlayer();
    const int playerLine = player ? player->Attr(PlayerRecord::kServerLine) : 0;
    for (std::int32_t i = 0; i < g_pLoginSpec->GetServerGroupCount(); ++i) {
        const ServerGroupRecord* group = g_pLoginSpec->GetServerGroup(i);
        if (!group) continue;
        std::wstring caption = LineName(group->lineId);
        caption += L"    ";
        caption += GetLineStateText(group->state);
        CHUDMenuItem* item = branchMenu_->InsertItem(CHUDString(caption), i, i);
        if (!item) continue;
        item->SetData(group->lineId);
        item->SetColorStyle(CHUDRes_Instance().GetColorStyle(GetLineStateColor(group->state)));
        // The line the player is on and lines in state 0 are listed but cannot be picked.
        if (group->lineId == playerLine || group->state == 0) branchMenu_->EnableItem(item, 0);
    }
}

void DlgMiniMap::OnBranchMenu(CHUDEventArgs* args) {
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnBranchChosen(menu->itemId);
}

void DlgMiniMap::OnBranchChosen(int itemId) {
    CHUDMenuItem* item = branchMenu_ ? branchMenu_->FindItemByID(itemId) : nullptr;
    if (!item || !LocalPlayer()) return;
    // Kept in a member because the choice is used again later: by the confirm box's callback, the
    // wait and the second request.
    chosenLine_ = item->GetData();
    std::wstring text;
    FormatTextW(text, Text("IDS_DLGMINMAP_BRANCH_CONFIRM_FMT"), LineName(chosenLine_));
    confirmBox_ = TZorMessageBox_Confirm(this, &DlgMiniMap::OnSwitchConfirmed, nullptr, CHUDString(), CHUDString(text),
                                         CHUDInput_Instance().FindScreen(2));
    // The callback clears confirmBox_ when the box closes, so the pointer does not outlive it.
    if (confirmBox_) confirmBox_->SetCloseCallback(this, &DlgMiniMap::OnSwitchBoxClosed);
}

void DlgMiniMap::OnSwitchBoxClosed(TZorMessageBox* box) {
    // The comparison keeps the late close of an older box from clearing the pointer to a newer
    // one.
    if (confirmBox_ == box) confirmBox_ = nullptr;
}

void DlgMiniMap::OnSwitchConfirmed(TZorMessageBox*) {
    PromptService& prompts = PromptService_Instance();
    // Checked after the confirmation and not when the row is picked, as the player's situation can
    // change while the box is open.
    if (!CanSwitchServerLine()) {
        prompts.ShowErrorMessage(18405);
        return;
    }
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    if (followMember_ != -1) {
        // The member to follow is taken once and cleared before the checks, so a refused switch
        // does not carry over to a later choice from the menu. A value of -1 means that no member
        // is followed, and a member no longer in the team is ignored.
        const int memberId = followMember_;
        followMember_ = -1;
        if (const TeamMemberRecord* member = g_pTeamManage ? g_pTeamManage->GetMember(memberId) : nullptr) {
            if (static_cast<std::int32_t>(member->mapCode / 1000000) == player->Attr(PlayerRecord::kServerLine)) {
                prompts.ShowErrorMessage(17802);
                return;
            }
            if (member->offline) {
                prompts.ShowErrorMessage(17801);
                return;
            }
        }
    }
    // The line's state is read anew here, because it may have changed since the menu was filled.
    // States 0 and 3 refuse with their own messages; a line that is not found goes on to the
    // request.
    if (const ServerGroupRecord* info = g_pLoginSpec ? g_pLoginSpec->GetServerInfo(chosenLine_) : nullptr) {
        if (info->state == 0) {
            prompts.ShowErrorMessage(17804);
            return;
        }
        if (info->state == 3) {
            prompts.ShowErrorMessage(17800);
            return;
        }
    }
    // Mode 0 is the first request. If the answer asks for a wait, RunSwitchWait sends mode 1 after
    // it.
    SendLineSwitch(0);
}

void DlgMiniMap::SendLineSwitch(int mode) {
    if (const PlayerRecord* player = LocalPlayer()) SendLineSwitchRequest(mode, chosenLine_, player->CharacterId());
}

void DlgMiniMap::RunSwitchWait(std::uint32_t waitMs) {
    // Taken before the box opens: the box runs frames of its own, in which this dialog can be
    // destroyed. The token tells afterwards whether the members may still be touched.
    const std::weak_ptr<const char> alive = GetLifeToken();
    // Whole seconds only, so a wait of 5900 ms counts as 5.
    const int result = ShowTickMessageBox(static_cast<std::int32_t>(waitMs / 1000), CHUDString(Text("IDS_DLGMINMAP_BRANCH")),
                                          CHUDString(Text("IDS_DLGMINMAP_BRANCH_TIME")),
                                          CHUDString(Text("IDS_DLGMINMAP_BRANCH_RESUME")), {&waitBox_, alive});
    // The box ran frames of its own: the records are read again, if the map is still there.
    if (alive.expired()) return;
    // The player and the chosen line are tested again because a logout may have happened during
    // the wait. Results other than 3 send nothing.
    if (result == 3 && LocalPlayer() && chosenLine_ != 0) SendLineSwitch(1);
}

// --- map instance ---

void DlgMiniMap::RebuildInstanceTip() {
    if (!m_ui.m_pBtnMapInst || !g_pMapInstanceDao) return;
    const MapInstanceRecord* record = g_pMapInstanceDao->GetInstanceList();
    // No instance, or one whose time has run out, gets the plain tip and leaves the map's name as
    // it is.
    if (!record || record->secondsLeft == 0) {
        if (record) g_pMapInstanceDao->GetInstanceCount(0);
        m_ui.m_pBtnMapInst->SetTips(Text("IDS_DLG_MINIMAP_MAPINST_NOINST"));
        return;
    }
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(record->mapId) : nullptr;
    if (!map) return;
    std::wstring name;
    MultiByteToWide(map->displayName.c_str(), name, true);
    // An adapted level of -1 means none; otherwise the level is worked into the name that the
    // label and the tooltip both show.
    if (record->adaptedLevel != -1) {
        std::wstring adapted;
        FormatTextW(adapted, Text("IDS_MAP_NAME_LEVEL_ADAPT_FMP"), record->adaptedLevel, name);
        name = adapted;
    }
    if (m_ui.m_pLblName) m_ui.m_pLblName->SetCaption(CHUDString(name));
    // The instance's name, the time left counting down, and what the button does.
    RichTextBuilder line;
    // Three paragraphs are gathered in body in the order they are shown, then wrapped in one
    // markup element whose open and close numbers must match.
    std::string paragraph, body;
    line.AddTextW(name, 0xFFFFFFFFu, kTipFont);
    line.TakeParagraph(paragraph);
    body += paragraph;
    // The text gets a timer element and not a fixed time, so this method need not run each second
    // to keep it current.
    line.AddTimer(record->secondsLeft, 0xFFFFFF00u, hints::Utf8(Text("IDS_DLG_MINIMAP_MAPINST_TIMEFMT")), std::string(),
                  kTipFont, -1, 2);
    line.TakeParagraph(paragraph);
    body += paragraph;
    line.AddTextW(Text("IDS_DLG_MINIMAP_MAPINST_TIP"), 0xFF00FF00u, kTipFont);
    line.TakeParagraph(paragraph);
    body += paragraph;
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return;
    tooltip->Init(200);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    tooltip->SetContent(RichMarkup_Open(1) + body + RichMarkup_Close(1));
    m_ui.m_pBtnMapInst->SetTipsText(tooltip, 1);
}

void DlgMiniMap::OnMapInst(CHUDEventArgs*) {
    // Inside a map instance the button offers to leave it; elsewhere the instances open for queueing.
    if (g_pMapInstanceDao && g_pMapInstanceDao->GetInstanceList()) {
        if (mapInstMenu_) mapInstMenu_->PopupAt(HUDGetCursorPos(), m_ui.m_pBtnMapInst);
        return;
    }
    if (g_pDlgInstanceQueue) g_pDlgInstanceQueue->ShowInstanceMenu();
}

void DlgMiniMap::OnMapInstMenu(CHUDEventArgs*) {
    // Waits for the answer before going on, so the request below goes out only after the player
    // has agreed.
    const int answer = HUDMessageBox(CHUDString(Text("IDS_DLG_MINIMAP_MAPINST_EXITCONFIRM")), CHUDString(),
                                     CHUDMessageBox::kOK | CHUDMessageBox::kCancel);
    // An answer of 0 counts as a refusal, just like Cancel.
    if (answer == 0 || answer == CHUDMessageBox::kCancel) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgMapInstAction);
    if (!message) return;
    // Two 32-bit values make up the message, and their order is part of its format.
    message->PutBits(1, 32);
    message->PutBits(0, 32);
    SendToServer(message, 1);
}

// --- tussle ---

void DlgMiniMap::ShowTussleButton(bool show) {
    // The tussle button and the map-instance button are swapped, each with its frame: showing one
    // hides the other.
    if (m_ui.m_pFrmBtnPvp) m_ui.m_pFrmBtnPvp->Show(show ? 1 : 0);
    if (m_ui.m_pBtnPvp) m_ui.m_pBtnPvp->Show(show ? 1 : 0);
    if (m_ui.m_pBtnMapInst) m_ui.m_pBtnMapInst->Show(show ? 0 : 1);
    if (m_ui.m_pFrmBtnMapInstBG) m_ui.m_pFrmBtnMapInstBG->Show(show ? 0 : 1);
}

void DlgMiniMap::OnTussle(CHUDEventArgs*) {
    // A click opens the queue dialog while the player is queued and the menu once the tussle has
    // begun. In another mode it does nothing.
    if (tussleMode_ == kTussleQueue) {
        if (g_pDlgTussleQueue) g_pDlgTussleQueue->Show(1);
    } else if (tussleMode_ == kTussleMenu) {
        if (tussleMenu_) tussleMenu_->PopupAt(HUDGetCursorPos(), m_ui.m_pBtnPvp);
    }
}

void DlgMiniMap::OnTussleMenu(CHUDEventArgs*) {
    // The timer is made at the first use and kept for the dialog's life; choosing the menu again
    // starts the same one.
    if (!tussleQuitTimer_) {
        tussleQuitTimer_ =
            new IntervalTimer(MakeTimerCallback(this, &DlgMiniMap::OnTussleQuitTimer), kTussleQuitMs);
        IntervalTimerList::Instance().Add(tussleQuitTimer_);
    }
    tussleQuitTimer_->Start(true);
    // A box that is still open is used again, so two quit boxes do not stand side by side.
    if (!tussleQuitBox_) {
        tussleQuitBox_ = TZorMessageBox_Ok(this, &DlgMiniMap::OnTussleQuitCancel, CHUDString(), CHUDString(),
                                           CHUDInput_Instance().FindScreen(2), false);
        if (!tussleQuitBox_) return;
        tussleQuitBox_->SetCloseCallback(this, &DlgMiniMap::OnTussleQuitClosed);
    }
    tussleQuitBox_->SetTimerFormat(CHUDString(Text("IDS_DLGTUSSLE_QUIT_TIME")));
    tussleQuitBox_->ShowTimer(true);
    // Taken from the same constant as the timer's interval, so the seconds shown and the moment of
    // quitting stay together.
    tussleQuitBox_->SetCountdown(kTussleQuitMs / 1000);
    // The box's one button is relabelled as cancel: pressing it stops the timer, and letting the
    // time run out is what quits.
    tussleQuitBox_->SetButtonText(kMessageBoxOk, CHUDString(Text("IDS_CANCEL")));
    tussleQuitBox_->ShowExclusive();
}

void DlgMiniMap::OnTussleQuitCancel(TZorMessageBox*) {
    // Without this the timer would still fire and send the quit after the player had cancelled.
    if (tussleQuitTimer_) tussleQuitTimer_->Stop();
    tussleQuitBox_ = nullptr;
}

void DlgMiniMap::OnTussleQuitClosed(TZorMessageBox* box) {
    if (tussleQuitBox_ == box) tussleQuitBox_ = nullptr;
}

void DlgMiniMap::OnTussleQuitTimer(IntervalTimer*) {
    // The time ran out without a cancel, so the quit is sent now.
    MessageWriterHolder message = NewGameMessage(6, kMsgQuitTussle);
    if (message) SendToServer(message, 1);
    if (tussleQuitBox_) {
        tussleQuitBox_->Close();
        tussleQuitBox_->SetDeleteLater(1);
        tussleQuitBox_ = nullptr;
    }
}

// Leaving the tussle: the count-down stops with its box.
void DlgMiniMap::HideTussleQuitBox() {
    if (tussleQuitTimer_) tussleQuitTimer_->Stop();
    if (!tussleQuitBox_) return;
    tussleQuitBox_->Close();
    tussleQuitBox_->SetDeleteLater(1);
    tussleQuitBox_ = nullptr;
}

void DlgMiniMap::OnInstanceQueue(CHUDEventArgs*) {
    if (g_pDlgInstanceQueue) g_pDlgInstanceQueue->Show(1);
}

// --- the row of buttons that open other dialogs ---

CHUDButton* DlgMiniMap::GetButton(const char* name) const {
    // Looks the control up by name on each call and gives null when the name is missing or the
    // control is not a button.
    return dynamic_cast<CHUDButton*>(const_cast<DlgMiniMap*>(this)->FindWindowByName(name));
}

void DlgMiniMap::OnHelp(CHUDEventArgs*) {
    ToggleShown(g_pDlgGuideSystem);
}

void DlgMiniMap::OnTeamFind(CHUDEventArgs*) {
    // The team finder has no window of its own: the button does nothing.
}

void DlgMiniMap::OnMail(CHUDEventArgs*) {
    // A second click closes an open mail box.
    if (g_pDlgMailBox && g_pDlgMailBox->IsVisible()) {
        g_pDlgMailBox->Show(0);
        return;
    }
    // Opening goes through a request and not a direct Show, so whether the dialog is allowed has
    // to be asked here first.
    if (g_pDlgMailBox && !CHUDInterface_Instance().IsDialogAllowed(g_pDlgMailBox)) return;
    RequestGuiControl(1, DlgMailBox::kGuiControlMail);
}

void DlgMiniMap::RefreshNewMailSprite() {
    CHUDWindow* sprite = m_ui.m_pPicBtnMail_SprShowBox;
    if (!sprite) return;
    // Hidden first, so that each early return below leaves the mark off.
    sprite->Show(0);
    if (!g_pDaoMail || !g_pDaoMail->HasNewMail()) return;
    // The sprite is loaded only once; later calls just show it again.
    if (!sprite->GetSprite()) sprite->SetSprite(kNewMailSprite);
    sprite->Show(1);
}

void DlgMiniMap::OnDaily(CHUDEventArgs*) {
    ToggleShown(g_pDlgDaylyAssistant);
}

void DlgMiniMap::OnAutoFight(CHUDEventArgs*) {
    if (!g_pDlgProperty) return;
    // The dialog is closed only if the assistant page is the one in view. If another page is open,
    // the click turns to the assistant page.
    if (g_pDlgProperty->IsVisible() && g_pDlgProperty->IsPageVisible(kPropertyAssistantPage)) {
        g_pDlgProperty->Show(0);
        return;
    }
    g_pDlgProperty->ShowPage(kPropertyAssistantPage);
}

void DlgMiniMap::OnGrowAssist(CHUDEventArgs*) {
    ToggleShown(g_pDlgGrowAssist);
    ShowWorldScreenDialog("DlgGrowAssist_MiniBtn", false);
}

void DlgMiniMap::OnClosePlayers(CHUDEventArgs*) {
    if (!g_pDlgClosePlayers) return;
    if (g_pDlgClosePlayers->IsVisible()) {
        g_pDlgClosePlayers->Show(0);
        return;
    }
    g_pDlgClosePlayers->ShowForQuest(-1);
}

// --- other buttons ---

void DlgMiniMap::OnZoomIn(CHUDEventArgs*) {
    ZoomIn();
}

void DlgMiniMap::OnZoomOut(CHUDEventArgs*) {
    ZoomOut();
}

void DlgMiniMap::OnShowBigMap(CHUDEventArgs*) {
    MapManager::Instance().ShowBigMap(true, nullptr);
}

void DlgMiniMap::OnFindNpcPressed(CHUDEventArgs*) {
    if (!findNpcMenu_ || !m_ui.m_pBtnFNPC) return;
    // Built anew for each press, so the entries fit the player's present level and map. Unlike
    // ToggleFindNpcMenu, this does not test whether the menu is already open.
    findNpcMenu_->Build();
    findNpcMenu_->PopupAt(m_ui.m_pBtnFNPC->GetScreenPos(), m_ui.m_pBtnFNPC);
}

void DlgMiniMap::ToggleFindNpcMenu() {
    if (findNpcMenu_ && m_ui.m_pBtnFNPC) findNpcMenu_->Toggle(m_ui.m_pBtnFNPC->GetScreenPos(), m_ui.m_pBtnFNPC);
}

void DlgMiniMap::OnRank(CHUDEventArgs*) {
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    // A player of level 15 still gets the message; one of level 16 gets the dialog.
    if (player->Level() > kRankLevel) {
        ToggleWorldScreenDialog("DlgRank");
        return;
    }
    PromptService_Instance().ShowErrorMessage(17710);
}

void DlgMiniMap::OnMapClicked(GuiMapPointEvent* args) {
    // Unlike a click on the big map, this needs no test of which map is shown.
    MapManager::Instance().MoveToMapPoint(HUD_POSITION(args->x, args->y));
}

// --- messages ---

int DlgMiniMap::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A refused login changes nothing here: menu, seconds and visibility stay as they were. Return
    // values follow one rule in this method: 1 for a message dealt with, even if refused, and 0
    // for an unknown id or a missing reader.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgMiniMap")) return 1;
    switch (messageId) {
    case kMsgInstanceInfo:
        RebuildInstanceTip();
        return 1;
    case kMsgAccountLogin:
    case kMsgTeamMemberAdd:
        return 1;
    case kMsgMailListInit:
    case kMsgMailListAdd:
        if (RefuseCutIntake(messageId, "DlgMiniMap")) return 1;
        RefreshNewMailSprite();
        return 1;
    case kMsgMailOperateResponse: {
        if (!reader) return 0;
        const std::uint32_t operation = reader->TakeBits(32);
        const std::uint32_t result = reader->TakeBits(32);
        // The mark can change only after operations 2 and 5, and only if they succeeded with
        // result 1; a message that ends too early is ignored.
        if (!reader->Overrun() && (operation == 2 || operation == 5) && result == 1) RefreshNewMailSprite();
        return 1;
    }
    case kMsgInviteMe:
        if (!reader) return 0;
        if (reader->TakeBits(32) == kInviteTussle && !reader->Overrun()) {
            if (m_ui.m_pFrmBtnPvp) m_ui.m_pFrmBtnPvp->Show(0);
            if (m_ui.m_pBtnPvp) m_ui.m_pBtnPvp->Show(0);
        }
        return 1;
    case kMsgTussleQueueStart:
        // [u32 seconds]: the count-down is the queue dialog's; the button only needs the message whole.
        if (!reader) return 0;
        reader->TakeBits(32);
        if (RefuseCutMessage(*reader, messageId, "DlgMiniMap")) return 1;
        tussleMode_ = kTussleQueue;
        ShowTussleButton(true);
        return 1;
    case kMsgTussleUnfinished:
        // [u32 reason]: the queue dialog's; a 708 it refuses as cut leaves the player queued, and the button with it.
        if (!reader) return 0;
        reader->TakeBits(32);
        if (RefuseCutMessage(*reader, messageId, "DlgMiniMap")) return 1;
        ShowTussleButton(false);
        return 1;
    case kMsgTussleEnter:
        // The mode is set along with the button, because OnTussle decides by it what a click
        // opens.
        tussleMode_ = kTussleMenu;
        ShowTussleButton(true);
        return 1;
    case kMsgTussleExit:
        ShowTussleButton(false);
        HideTussleQuitBox();
        return 1;
    case kMsgPlayerLogin:
        FillBranchMenu();
        // Read at login from the player's record, so the count-down starts from the stored time
        // and not from 0.
        if (const PlayerRecord* player = LocalPlayer()) doubleSeconds_ = player->Attr(kDoubleSecondsAttr);
        RefreshDoubleButton();
        ShowInstanceQueueButton(false);
        // The layout keeps the mini map hidden until the player enters the world.
        if (!IsVisible()) Show(1);
        return 1;
    case kMsgPlayerLogout:
        HideTussleQuitBox();
        ShowTussleButton(false);
        tussleMode_ = kTussleNone;
        // Level -1 fails the test for at least 1 in RebuildStatusTip, so the limit lines
        // disappear. Zero seconds and the frozen flag both stop the count-down in Update, so the
        // next character does not inherit it.
        worldLevel_ = -1;
        worldLevelReached_ = false;
        doubleSeconds_ = 0;
        doubleFrozen_ = 1;
        return 1;
    case kMsgLineList: {
        // [u32 current line][u16 n][n x {u32 line id, u32 state, u8 open}]: the menu is filled from the data
        // layer's lines, which a list cut short leaves as they were.
        if (!reader) return 0;
        reader->TakeBits(32);
        const std::uint32_t count = reader->TakeBits(16);
        // The values are read only to find out whether the list is whole, and the loop ends at the
        // first overrun. A list that announces 3 lines but holds 2 is refused, and no menu pops
        // up.
        for (std::uint32_t i = 0; i < count && !reader->Overrun(); ++i) {
            reader->TakeBits(32);
            reader->TakeBits(32);
            reader->TakeBits(8);
        }
        if (RefuseCutMessage(*reader, messageId, "DlgMiniMap")) return 1;
        FillBranchMenu();
        if (branchMenu_) branchMenu_->PopupAt(HUDGetCursorPos(), m_ui.m_pBtnBranch);
        return 1;
    }
    case kMsgLineSwitchResponse: {
        if (!reader) return 0;
        // The fields must be read in this order and width. They go into locals first, so a message
        // cut short is refused before it has any effect.
        const std::uint32_t wait = reader->TakeBits(32);
        const std::uint32_t result = reader->TakeBits(8);
        if (RefuseCutMessage(*reader, messageId, "DlgMiniMap")) return 1;
        // Only result 2 asks for a wait, given in milliseconds; other results need nothing from
        // this dialog. The call returns after the wait box is done, and the dialog may be gone by
        // then, so no member is used after it.
        if (result == 2) RunSwitchWait(wait);
        return 1;
    }
    case kMsgWorldLevel: {
        if (!reader) return 0;
        const auto level = static_cast<int>(reader->TakeBits(32));
        const bool reached = reader->TakeBits(1) != 0;
        if (RefuseCutMessage(*reader, messageId, "DlgMiniMap")) return 1;
        // Stored only after the whole message has been checked, so level and flag change together.
        // The tip shows them at its next rebuild.
        worldLevel_ = level;
        worldLevelReached_ = reached;
        return 1;
    }
    case kMsgDoubleExpResponse: {
        if (!reader) return 0;
        const std::uint32_t state = reader->TakeBits(32);
        if (RefuseCutMessage(*reader, messageId, "DlgMiniMap")) return 1;
        // State 1 freezes the time and state 0 lets it run; other values change nothing. When it
        // starts to run with ten minutes or less left, the warning comes at once, since the drop
        // past that mark may already lie behind.
        if (state == 1) {
            doubleFrozen_ = 1;
            RefreshDoubleButton();
        } else if (state == 0) {
            doubleFrozen_ = 0;
            if (doubleSeconds_ <= kDoubleWarnSeconds) PromptService_Instance().ShowErrorMessage(18037);
        }
        return 1;
    }
    case kMsgDoubleExpChanged: {
        const PlayerRecord* player = LocalPlayer();
        if (!player) return 1;
        const int before = doubleSeconds_;
        doubleSeconds_ = player->Attr(kDoubleSecondsAttr);
        // Warns only when this change crosses the mark: from 601 to 600 it does, from 600 to 540
        // it does not repeat itself.
        if (before > kDoubleWarnSeconds && doubleSeconds_ <= kDoubleWarnSeconds)
            PromptService_Instance().ShowErrorMessage(18037);
        RefreshDoubleButton();
        return 1;
    }
    default:
        return 0;
    }
}
