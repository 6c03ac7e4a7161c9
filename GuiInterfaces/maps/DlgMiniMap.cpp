#include "GuiInterfaces/maps/DlgMiniMap.h"

#include <cmath>
#include <ctime>

#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/maps/DlgMenu_FindNPC.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "GuiInterfaces/trade/MiniMapRewardButtons.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CLoginSpec.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/ServerGroupRecord.h"
#include "engine/LTMessage.h"
#include "game/common/GuiMapPointEvent.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlFormat.h"
#include "game/maps/MapManager.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "game/screens/UIProfiles.h"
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
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/CrtRandom.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

DlgMiniMap* g_pDlgMiniMap = nullptr;

namespace {

constexpr const char* kLogFile = "GuiInterfaces\\DlgMiniMap";
constexpr const char* kZoomKey = "LastZoomLevel";
constexpr int kNameStyle = 1240;
constexpr int kNameStylePvp = 1241;
constexpr int kRankLevel = 15;
constexpr int kDoubleWarnSeconds = 600;
constexpr int kDoubleSecondsAttr = 161;

enum : std::uint32_t {
    kMsgAccountLogin = 1,
    kMsgPlayerLogin = 3,
    kMsgPlayerLogout = 4,
    kMsgLineRequest = 33,
    kMsgLineSwitch = 34,
    kMsgLineList = 35,
    kMsgLineSwitchResponse = 36,
    kMsgWorldLevel = 46,
    kMsgInstanceInfo = 605,
    kMsgDoubleExpResponse = 630,
    kMsgDoubleExpRequest = 631,
    kMsgTimeZero = 760,
    kMsgDoubleExpChanged = 937,
};

constexpr std::uint32_t kSubscriptions[] = {kMsgInstanceInfo,      kMsgAccountLogin,       kMsgPlayerLogin,
                                            kMsgLineList,          kMsgLineSwitchResponse, kMsgWorldLevel,
                                            kMsgDoubleExpResponse, kMsgDoubleExpChanged,   kMsgPlayerLogout};

const PlayerRecord* LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// The key of a line's load text.
const char* LoadKey(std::int32_t load) {
    switch (load) {
    case 0: return "IDS_DLG_SERVERLIST_WORKLOAD04";
    case 1: return "IDS_DLG_SERVERLIST_WORKLOAD01";
    case 2: return "IDS_DLG_SERVERLIST_WORKLOAD02";
    case 3: return "IDS_DLG_SERVERLIST_WORKLOAD03";
    default: return nullptr;
    }
}

std::wstring Text(const char* key) {
    return GetHUDString(key);
}

} // namespace

DlgMiniMap::DlgMiniMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiniMap = this;
    DataLayer& bus = DataLayer_Instance();
    for (std::uint32_t id : kSubscriptions) bus.Subscribe(id, NewDataLayerMessageHandler(this, &DlgMiniMap::OnMessage));
}

DlgMiniMap::~DlgMiniMap() {
    for (std::uint32_t id : kSubscriptions) DataLayer_Instance().Unsubscribe(id, this);
    MapManager::Instance().ForgetSigns(false);
    findNpcMenu_.reset();
    rewardButtons_.reset();
    delete branchMenu_;
    if (g_pDlgMiniMap == this) g_pDlgMiniMap = nullptr;
}

int DlgMiniMap::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(HUDMap, map_, "DlgMiniMap_MiniMap", kLogFile);
    map_->BindNativeEvent(this, GuiMapPointEvent::kClickId, &DlgMiniMap::OnMapClicked);
    map_->SetEdgeClamping(true);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, mapBg_, "DlgMiniMap_Pic_Background", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnZoomIn, "DlgMiniMap_ZoomIn", kLogFile);
    m_ui.m_pBtnZoomIn->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnZoomIn);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnZoomOut, "DlgMiniMap_ZoomOut", kLogFile);
    m_ui.m_pBtnZoomOut->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnZoomOut);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnShowBigMap, "DlgMiniMap_ShowBigMap", kLogFile);
    m_ui.m_pBtnShowBigMap->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnShowBigMap);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblName, "DlgMiniMap_MapName", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPosX, "DlgMiniMap_Value_X", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPosY, "DlgMiniMap_Value_Y", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicNetLag, "DlgMiniMap_Picture", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnFNPC, "DlgMiniMap_BtnFNPC", kLogFile);
    findNpcMenu_ = std::make_unique<DlgMenu_FindNPC>(this);
    m_ui.m_pBtnFNPC->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMiniMap::OnFindNpcPressed);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRank, "DlgMiniMap_BtnRank", kLogFile);
    m_ui.m_pBtnRank->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnRank);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnHelpSprShowBox, "DlgMiniMap_PicBtnHelpSprShowBox", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnMapInst, "DlgMiniMap_BtnMapInst", kLogFile);
    m_ui.m_pBtnMapInst->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnMapInst);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnHelp_SprShowBox, "DlgMiniMap_PicBtnHelp_SprShowBoxNew", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDoubleExp, "DlgMiniMap_BtnDouble", kLogFile);
    m_ui.m_pBtnDoubleExp->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnDouble);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBtnDoubleExp_SprShowBox, "DlgMiniMap_PicBtnDoubleExpSprShowBox",
                            kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnBranch, "DlgMiniMap_BtnBrach", kLogFile);
    m_ui.m_pBtnBranch->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnBranch);
    branchMenu_ = new CHUDMenu(nullptr, -1, HUD_RECT(0, 0, 180, 0));
    branchMenu_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgMiniMap::OnBranchMenu);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnInstanceQueue, "DlgMiniMap_Btn_Instance", kLogFile);
    m_ui.m_pBtnInstanceQueue->BindNativeEvent(this, HUDEvent::Click, &DlgMiniMap::OnInstanceQueue);
    m_ui.m_pBtnInstanceQueue->SetTips(Text("IDS_DLGMINIMAP_BTN_HNIT_INSTANCE_QUEUE"));
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmInstanceQueue, "DlgMiniMap_FrmInstance", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblInstanceQueue, "DlgMiniMap_LblInstance", kLogFile);
    m_ui.m_pBtnInstanceQueue->Show(0);
    m_ui.m_pLblInstanceQueue->Show(0);
    rewardButtons_ = std::make_unique<MiniMapRewardButtons>(this);
    return 1;
}

float DlgMiniMap::ZoomScale(int level) {
    return static_cast<float>(1.0 / (1.3 * 1.3) * std::pow(1.3, level + 2));
}

int DlgMiniMap::LagStyle(int lag) {
    if (lag < 0) return 0;
    if (lag <= 300) return 2073;
    if (lag <= 500) return 2074;
    return 2075;
}

void DlgMiniMap::UpdateZoomButtons() {
    if (!m_ui.m_pBtnZoomIn || !m_ui.m_pBtnZoomOut) return;
    m_ui.m_pBtnZoomOut->Enable(zoomLevel_ > -2 ? 1 : 0);
    m_ui.m_pBtnZoomIn->Enable(zoomLevel_ < 2 ? 1 : 0);
}

void DlgMiniMap::LoadZoomLevel() {
    zoomLevel_ = -2;
    int stored = 0;
    if (g_ProfileAccount.GetSetting(kZoomKey, stored)) zoomLevel_ = stored < -2 ? -2 : stored > 2 ? 2 : stored;
    UpdateZoomButtons();
    if (map_) map_->SetScale(ZoomScale(zoomLevel_));
    if (m_ui.m_pLblName) m_ui.m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(kNameStyle));
}

void DlgMiniMap::SaveZoomLevel() {
    g_ProfileAccount.SetSetting(kZoomKey, zoomLevel_);
    g_ProfileAccount.Save();
}

void DlgMiniMap::ZoomIn() {
    if (zoomLevel_ >= 2 || !map_) return;
    map_->ZoomIn();
    ++zoomLevel_;
    UpdateZoomButtons();
}

void DlgMiniMap::ZoomOut() {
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
    if (m_ui.m_pLblPosX) m_ui.m_pLblPosX->SetCaption(CHUDString(FormatTextW(text, L"%03d", x)));
    if (m_ui.m_pLblPosY) m_ui.m_pLblPosY->SetCaption(CHUDString(FormatTextW(text, L"%03d", y)));
}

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
    if (type == MapManager::kSignTeam || type == MapManager::kSignSpouse) map_->SetEdgeArrow(sign, true);
    return sign;
}

void DlgMiniMap::ShowInstanceQueueButton(bool show) {
    if (!m_ui.m_pBtnInstanceQueue || !m_ui.m_pLblInstanceQueue) return;
    m_ui.m_pBtnInstanceQueue->Show(show ? 1 : 0);
    m_ui.m_pLblInstanceQueue->Show(show ? 1 : 0);
}

void DlgMiniMap::RebuildStatusTip(int lag, int time) {
    if (m_ui.m_pPicNetLag && LagStyle(lag))
        m_ui.m_pPicNetLag->SetBGStyle(CHUDRes_Instance().GetBGStyle(LagStyle(lag)));
    std::wstring text, line;
    FormatTextW(text, Text("IDS_DLG_MINIMAP_NETLAG"), lag);
    const PlayerRecord* player = LocalPlayer();
    const int playerLine = player ? player->Attr(PlayerRecord::kServerLine) : 0;
    CHUDString date;
    text += L"\n";
    text += FormatDateYMDHMS(date, time);
    if (worldLevel_ >= 1 && g_pDataTemplate) {
        if (const ServerLevelLimit* record = g_pDataTemplate->GetServerLevelLimit(worldLevel_)) {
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
    if (m_ui.m_pBtnMapInst && !(g_pMapInstanceDao && g_pMapInstanceDao->GetInstanceList()))
        m_ui.m_pBtnMapInst->SetTips(Text("IDS_DLGMINIMAP_BTN_INSTANCE_TIPS"));
    if (g_pDlgInstanceQueue && m_ui.m_pBtnInstanceQueue && m_ui.m_pLblInstanceQueue) {
        const int queued = g_pDlgInstanceQueue->GetQueueCount();
        m_ui.m_pLblInstanceQueue->SetCaption(queued == 0 ? CHUDString()
                                                          : platform::FormatWide(L"%d/%d", queued, 6));
    }

    // The midnight notice: once, in the one second 00:00:S of the server's local clock.
    static const int second = platform::CrtRand() % 16 + 15;
    if (g_pSystemInfoSpec && !midnightSent_) {
        const std::time_t seconds = static_cast<std::time_t>(g_pSystemInfoSpec->GetServerTime() / 1000);
        std::tm local {};
        localtime_r(&seconds, &local);
        if (local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == second) {
            midnightSent_ = true;
            LoopBackToClient(NewGameMessage(7, kMsgTimeZero), 0);
            SendToServer(NewGameMessage(6, kMsgTimeZero), 1);
        }
    }
}

void DlgMiniMap::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    CHUDManager& hud = CHUDManager_Instance();
    const float now = hud.GetTime();
    if (now - reportTime_ > static_cast<float>(secondsCounted_)) {
        ++secondsCounted_;
        RebuildStatusTip(lag_, serverTime_ + secondsCounted_);
    }
    if (m_ui.m_pBtnDoubleExp && m_ui.m_pBtnDoubleExp->IsHovered()) {
        std::wstring tip = Text("IDS_DLGDOUBLE_CAPTION") + L":";
        std::wstring duration = FormatDuration(static_cast<std::int64_t>(doubleSeconds_), 3);
        tip += duration.empty() ? L"0" : duration;
        if (doubleSeconds_ == 0) tip += Text("IDS_DLGDOUBLE_UNABLE");
        m_ui.m_pBtnDoubleExp->SetTips(tip);
    }
    static float accumulator = 0;
    if (doubleSeconds_ != 0 && !doubleFrozen_ && lastDrawTime_ >= 0) {
        accumulator += now - lastDrawTime_;
        while (accumulator > 1.0f) {
            accumulator -= 1.0f;
            if (doubleSeconds_ > 0 && --doubleSeconds_ == 0) RefreshDoubleButton();
        }
    }
    lastDrawTime_ = now;
    if (m_ui.m_pFrmInstanceQueue && m_ui.m_pBtnInstanceQueue)
        m_ui.m_pFrmInstanceQueue->Show(m_ui.m_pBtnInstanceQueue->IsVisible() ? 1 : 0);
    if (map_) map_->SetMaskShader(kMaskShader);
    if (mapBg_) mapBg_->SetEffectShader(kMaskShader);
    CHUDDialog::Draw(context);
    if (map_) map_->SetMaskShader(-1);
    if (mapBg_) mapBg_->SetEffectShader(-1);
}

// --- double experience ---

void DlgMiniMap::RefreshDoubleButton() {
    if (!m_ui.m_pBtnDoubleExp || !m_ui.m_pPicBtnDoubleExp_SprShowBox) return;
    if (doubleFrozen_ || doubleSeconds_ == 0) {
        m_ui.m_pBtnDoubleExp->Enable(doubleFrozen_ && doubleSeconds_ > 0 ? 1 : 0);
        m_ui.m_pPicBtnDoubleExp_SprShowBox->ShowSprite(0);
        return;
    }
    m_ui.m_pBtnDoubleExp->Enable(1);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->SetSprite(kDoubleExpSprite);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->SetSpriteLoop(1);
    m_ui.m_pPicBtnDoubleExp_SprShowBox->ShowSprite(1);
}

void DlgMiniMap::OnDouble(CHUDEventArgs*) {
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
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgLineRequest);
    if (!message) return;
    message->PutBits(player->CharacterId(), 32);
    SendToServer(message, 1);
}

void DlgMiniMap::FillBranchMenu() {
    if (!branchMenu_ || !g_pLoginSpec) return;
    while (branchMenu_->GetItemCount() > 0) branchMenu_->RemoveItem(0);
    const PlayerRecord* player = LocalPlayer();
    const int playerLine = player ? player->Attr(PlayerRecord::kServerLine) : 0;
    for (std::int32_t i = 0; i < g_pLoginSpec->GetServerGroupCount(); ++i) {
        const ServerGroupRecord* group = g_pLoginSpec->GetServerGroup(i);
        if (!group) continue;
        std::wstring caption;
        FormatTextW(caption, Text("IDS_DLG_CHARSELEXIT_SERVERTHREADNAME"), std::wstring(), group->lineId);
        caption += L"    ";
        if (const char* key = LoadKey(group->state)) caption += Text(key);
        CHUDMenuItem* item = branchMenu_->InsertItem(CHUDString(caption), i, i);
        if (!item) continue;
        item->SetData(group->lineId);
        if (group->lineId == playerLine || group->state == 0) branchMenu_->EnableItem(item, 0);
    }
}

void DlgMiniMap::OnBranchMenu(CHUDEventArgs* args) {
    if (auto* menu = dynamic_cast<CHUDMenuEventArgs*>(args)) OnBranchChosen(menu->itemId);
}

void DlgMiniMap::OnBranchChosen(int itemId) {
    CHUDMenuItem* item = branchMenu_ ? branchMenu_->FindItemByID(itemId) : nullptr;
    if (!item || !LocalPlayer()) return;
    chosenLine_ = item->GetData();
    std::wstring line, text;
    FormatTextW(line, Text("IDS_DLG_CHARSELEXIT_SERVERTHREADNAME"), std::wstring(), chosenLine_);
    FormatTextW(text, Text("IDS_DLGMINMAP_BRANCH_CONFIRM_FMT"), line);
    confirmBox_ = TZorMessageBox_Confirm(this, &DlgMiniMap::OnSwitchConfirmed, nullptr, CHUDString(), CHUDString(text),
                                         CHUDInput_Instance().FindScreen(2));
    if (confirmBox_) confirmBox_->SetCloseCallback(this, &DlgMiniMap::OnSwitchBoxClosed);
}

void DlgMiniMap::OnSwitchBoxClosed(TZorMessageBox* box) {
    if (confirmBox_ == box) confirmBox_ = nullptr;
}

void DlgMiniMap::OnSwitchConfirmed(TZorMessageBox*) {
    PromptService& prompts = PromptService_Instance();
    if (!CanSwitchServerLine()) {
        prompts.ShowErrorMessage(18405);
        return;
    }
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    if (followMember_ != -1) {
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
    SendLineSwitch(0);
}

void DlgMiniMap::SendLineSwitch(int mode) {
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgLineSwitch);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(mode), 8);
    message->PutBits(static_cast<std::uint32_t>(chosenLine_), 32);
    message->PutBits(player->CharacterId(), 32);
    SendToServer(message, 1);
}

void DlgMiniMap::RunSwitchWait(std::uint32_t waitMs) {
    const int result = ShowTickMessageBox(static_cast<std::int32_t>(waitMs / 1000), CHUDString(Text("IDS_DLGMINMAP_BRANCH")),
                                          CHUDString(Text("IDS_DLGMINMAP_BRANCH_TIME")),
                                          CHUDString(Text("IDS_DLGMINMAP_BRANCH_RESUME")), &waitBox_);
    // The box ran frames of its own: the records are read again.
    if (result == 3 && LocalPlayer() && chosenLine_ != 0) SendLineSwitch(1);
}

// --- map instance ---

void DlgMiniMap::RebuildInstanceTip() {
    if (!m_ui.m_pBtnMapInst || !g_pMapInstanceDao) return;
    const MapInstanceRecord* record = g_pMapInstanceDao->GetInstanceList();
    if (!record || record->secondsLeft == 0) {
        if (record) g_pMapInstanceDao->GetInstanceCount(0);
        m_ui.m_pBtnMapInst->SetTips(Text("IDS_DLG_MINIMAP_MAPINST_NOINST"));
        return;
    }
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(record->mapId) : nullptr;
    if (!map) return;
    std::wstring name;
    MultiByteToWide(map->displayName.c_str(), name, true);
    if (record->adaptedLevel != -1) {
        std::wstring adapted;
        FormatTextW(adapted, Text("IDS_MAP_NAME_LEVEL_ADAPT_FMP"), record->adaptedLevel, name);
        name = adapted;
    }
    if (m_ui.m_pLblName) m_ui.m_pLblName->SetCaption(CHUDString(name));
    std::wstring tip = name + L"\n" + Text("IDS_DLG_MINIMAP_MAPINST_TIP");
    m_ui.m_pBtnMapInst->SetTips(tip);
}

void DlgMiniMap::OnMapInst(CHUDEventArgs*) {
    // Inside a map instance the button's menu belongs to the instance; elsewhere it offers the instances
    // open for queueing.
    if (g_pMapInstanceDao && g_pMapInstanceDao->GetInstanceList()) return;
    if (g_pDlgInstanceQueue) g_pDlgInstanceQueue->ShowInstanceMenu();
}

void DlgMiniMap::OnInstanceQueue(CHUDEventArgs*) {
    if (g_pDlgInstanceQueue) g_pDlgInstanceQueue->Show(1);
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
    findNpcMenu_->Build();
    findNpcMenu_->PopupAt(m_ui.m_pBtnFNPC->GetScreenPos(), m_ui.m_pBtnFNPC);
}

void DlgMiniMap::OnRank(CHUDEventArgs*) {
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    if (player->Level() > kRankLevel) {
        ToggleWorldScreenDialog("DlgRank");
        return;
    }
    PromptService_Instance().ShowErrorMessage(17710);
}

void DlgMiniMap::OnMapClicked(GuiMapPointEvent* args) {
    MapManager::Instance().MoveToMapPoint(HUD_POSITION(args->x, args->y));
}

// --- messages ---

int DlgMiniMap::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgInstanceInfo:
        RebuildInstanceTip();
        return 1;
    case kMsgAccountLogin:
        return 1;
    case kMsgPlayerLogin:
        FillBranchMenu();
        if (const PlayerRecord* player = LocalPlayer()) doubleSeconds_ = player->Attr(kDoubleSecondsAttr);
        RefreshDoubleButton();
        ShowInstanceQueueButton(false);
        return 1;
    case kMsgPlayerLogout:
        worldLevel_ = -1;
        worldLevelReached_ = false;
        doubleSeconds_ = 0;
        doubleFrozen_ = 1;
        return 1;
    case kMsgLineList:
        FillBranchMenu();
        if (branchMenu_) branchMenu_->PopupAt(HUDGetCursorPos(), m_ui.m_pBtnBranch);
        return 1;
    case kMsgLineSwitchResponse: {
        if (!reader) return 0;
        const std::uint32_t wait = reader->TakeBits(32);
        const std::uint32_t result = reader->TakeBits(8);
        if (!reader->Overrun() && result == 2) RunSwitchWait(wait);
        return 1;
    }
    case kMsgWorldLevel:
        if (!reader) return 0;
        worldLevel_ = static_cast<int>(reader->TakeBits(32));
        worldLevelReached_ = reader->TakeBits(1) != 0;
        return 1;
    case kMsgDoubleExpResponse: {
        if (!reader) return 0;
        const std::uint32_t state = reader->TakeBits(32);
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
        if (before > kDoubleWarnSeconds && doubleSeconds_ <= kDoubleWarnSeconds)
            PromptService_Instance().ShowErrorMessage(18037);
        RefreshDoubleButton();
        return 1;
    }
    default:
        return 0;
    }
}
