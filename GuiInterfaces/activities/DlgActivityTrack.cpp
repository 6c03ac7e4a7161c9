#include "GuiInterfaces/activities/DlgActivityTrack.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "shell/DataLayer.h"

DlgActivityTrack* g_pDlgActivityTrack = nullptr;

namespace {
constexpr std::uint32_t kMessages[] = {109, 810};
} // namespace

DlgActivityTrack::DlgActivityTrack() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgActivityTrack = this;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgActivityTrack::OnMessage));
}

DlgActivityTrack::~DlgActivityTrack() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgActivityTrack == this) g_pDlgActivityTrack = nullptr;
}

int DlgActivityTrack::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != 109 && messageId != 810) return 0;
    UpdateVisibility();
    return 1;
}

void DlgActivityTrack::SetTrackerEnabled(bool on) {
    enabled_ = on;
    UpdateVisibility();
}

void DlgActivityTrack::UpdateVisibility() {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!player) return;
    shownByRule_ = player->Level() >= kMinLevel && enabled_;
    if (!shownByRule_) Show(0);
}
