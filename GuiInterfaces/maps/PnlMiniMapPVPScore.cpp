/*
 * Shows contest scores for the place the local player is in. The key made by ScoreKey from two
 * player attributes picks the rows; a score message refills them, while Update also shows or hides
 * the panel itself by whether rows were found. The constructor subscribes and publishes the global
 * pointer, and the destructor undoes both.
 */
#include "GuiInterfaces/maps/PnlMiniMapPVPScore.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/LocalPlayer.h"
#include "hudlib/HUDLabel.h"
#include "shell/DataLayer.h"

PnlMiniMapPVPScore* g_pPnlMiniMapPVPScore = nullptr;

namespace {

constexpr const char* kPnlMiniMapPVPScoreLogFile = "GuiInterfaces/PnlMiniMapPVPScore";
constexpr int kLineAttr = 42;
constexpr int kMapAttr = 43;

} // namespace

PnlMiniMapPVPScore::PnlMiniMapPVPScore(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPnlMiniMapPVPScore = this;
    DataLayer_Instance().Subscribe(kMsgScore, NewDataLayerMessageHandler(this, &PnlMiniMapPVPScore::OnMessage));
}

PnlMiniMapPVPScore::~PnlMiniMapPVPScore() {
    DataLayer_Instance().Unsubscribe(kMsgScore, this);
    // Cleared only while it still points here, so a panel built later keeps its registration.
    if (g_pPnlMiniMapPVPScore == this) g_pPnlMiniMapPVPScore = nullptr;
}

bool PnlMiniMapPVPScore::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pFrm, "DlgBigMap_PVPInfo_Frm", kPnlMiniMapPVPScoreLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicBG, "DlgBigMap_PVPInfo_PicBG", kPnlMiniMapPVPScoreLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLbl, "DlgBigMap_PVPInfo_Lbl", kPnlMiniMapPVPScoreLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicCamp_0, "DlgBigMap_PVPInfo_PicCamp_0", kPnlMiniMapPVPScoreLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicCamp_1, "DlgBigMap_PVPInfo_PicCamp_1", kPnlMiniMapPVPScoreLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicCamp_2, "DlgBigMap_PVPInfo_PicCamp_2", kPnlMiniMapPVPScoreLogFile);
    if (!scores_.Bind(this, "DlgBigMap_PVPInfo")) return false;
    scores_.HideAll();
    return true;
}

std::int32_t PnlMiniMapPVPScore::ScoreKey(const PlayerRecord* player) {
    if (!player) return 0;
    const std::int32_t map = player->Attr(kMapAttr);
    const std::int32_t rest = map % 1000000;
    if (rest <= 1000)
        return static_cast<std::int32_t>(rest + static_cast<std::int64_t>(player->Attr(kLineAttr)) * 1000000);
    return map;
}

void PnlMiniMapPVPScore::Update() {
    Show(scores_.Show(ScoreKey(LocalPlayer())) ? 1 : 0);
}

// The message is just a trigger: its reader is not used, and without a player record it reports 0
// and leaves the rows alone.
int PnlMiniMapPVPScore::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgScore) return 0;
    const PlayerRecord* player = LocalPlayer();
    if (!player) return 0;
    scores_.Show(ScoreKey(player));
    return 1;
}
