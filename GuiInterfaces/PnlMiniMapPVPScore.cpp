/*
 * Shows the PVP scores that belong to the local player's current map. The constructor subscribes
 * to the score message, and OnLayoutLoaded binds the controls and hides the scores until a key is
 * known. Update and OnMessage then both pass ScoreKey to scores_, but only Update also shows or
 * hides the panel itself.
 */
#include "GuiInterfaces/PnlMiniMapPVPScore.h"

#include "GuiInterfaces/PanelControl.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "hudlib/HUDLabel.h"
#include "shell/DataLayer.h"

PnlMiniMapPVPScore* g_pPnlMiniMapPVPScore = nullptr;

namespace {

constexpr const char* kLogFile = "GuiInterfaces/PnlMiniMapPVPScore";
constexpr int kLineAttr = 42;
constexpr int kMapAttr = 43;

const PlayerRecord* LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

} // namespace

PnlMiniMapPVPScore::PnlMiniMapPVPScore(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPnlMiniMapPVPScore = this;
    DataLayer_Instance().Subscribe(kMsgScore, NewDataLayerMessageHandler(this, &PnlMiniMapPVPScore::OnMessage));
}

PnlMiniMapPVPScore::~PnlMiniMapPVPScore() {
    // The subscribed handler points at this object, so it has to go before the object does.
    DataLayer_Instance().Unsubscribe(kMsgScore, this);
    if (g_pPnlMiniMapPVPScore == this) g_pPnlMiniMapPVPScore = nullptr;
}

bool PnlMiniMapPVPScore::OnLayoutLoaded() {
#define ZOR_BIND(member, type, name)                                                       \
    m_ui.member = BindPanelControl<type>(this, name, "m_ui." #member, kLogFile, __LINE__); \
    if (!m_ui.member) return false;
    ZOR_BIND(m_pFrm, CHUDWindow, "DlgBigMap_PVPInfo_Frm")
    ZOR_BIND(m_pPicBG, CHUDWindow, "DlgBigMap_PVPInfo_PicBG")
    ZOR_BIND(m_pLbl, CHUDLabel, "DlgBigMap_PVPInfo_Lbl")
    ZOR_BIND(m_pPicCamp_0, CHUDWindow, "DlgBigMap_PVPInfo_PicCamp_0")
    ZOR_BIND(m_pPicCamp_1, CHUDWindow, "DlgBigMap_PVPInfo_PicCamp_1")
    ZOR_BIND(m_pPicCamp_2, CHUDWindow, "DlgBigMap_PVPInfo_PicCamp_2")
#undef ZOR_BIND
    if (!scores_.Bind(this, "DlgBigMap_PVPInfo")) return false;
    scores_.HideAll();
    return true;
}

std::int32_t PnlMiniMapPVPScore::ScoreKey(const PlayerRecord* player) {
    if (!player) return 0;
    const std::int32_t map = player->Attr(kMapAttr);
    const std::int32_t rest = map % 1000000;
    // A remainder up to 1000 takes its millions from attribute 42: map 3000005 with attribute 42
    // at 7 gives 5 + 7 * 1000000 = 7000005. A larger remainder, as in 2001500, leaves the map
    // value as it is.
    if (rest <= 1000)
        return static_cast<std::int32_t>(rest + static_cast<std::int64_t>(player->Attr(kLineAttr)) * 1000000);
    return map;
}

void PnlMiniMapPVPScore::Update() {
    Show(scores_.Show(ScoreKey(LocalPlayer())) ? 1 : 0);
}

int PnlMiniMapPVPScore::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgScore) return 0;
    const PlayerRecord* player = LocalPlayer();
    if (!player) return 0;
    scores_.Show(ScoreKey(player));
    return 1;
}
