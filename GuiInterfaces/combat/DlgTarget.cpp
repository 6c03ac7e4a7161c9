#include "GuiInterfaces/combat/DlgTarget.h"

#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/WorldObjectRecord.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"

DlgTarget* g_pDlgTarget = nullptr;

namespace {
constexpr std::uint32_t kMsgLogout = 4;          // INLMSG_S2C_PLAYER_LOGOUT
constexpr std::uint32_t kMsgObjectSelected = 118; // INLMSG_OBJECT_SELECTD
constexpr std::uint32_t kMessages[] = {kMsgLogout, kMsgObjectSelected};

// A character's name, else a world object's.
std::string NameOf(std::uint64_t id) {
    if (id == 0 || !g_pServerObjectMgr) return std::string();
    if (const PlayerRecord* player = g_pServerObjectMgr->GetUnitRecord(id)) return player->name;
    if (const WorldObjectRecord* object = g_pServerObjectMgr->GetWorldObject(id)) return object->name;
    return std::string();
}
} // namespace

DlgTarget::DlgTarget() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTarget = this;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTarget::OnMessage));
}

DlgTarget::~DlgTarget() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgTarget == this) g_pDlgTarget = nullptr;
}

int DlgTarget::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // The data layer has taken the selection in before the handlers run.
    if (messageId == kMsgObjectSelected) SetTarget(g_pMiscSpec ? g_pMiscSpec->GetSelectedTargetId() : 0);
    else if (messageId == kMsgLogout) SetTarget(0);
    return 1;
}

int DlgTarget::OnInitDialog() {
    m_pLblName = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTarget_Lable_Name"));
    m_pLblLevel = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTarget_Label_Grade_Value"));
    m_pProgessBarHP = dynamic_cast<CHUDProgressBar*>(FindWindowByName("DlgTarget_ProgressBar"));
    return 1;
}

void DlgTarget::SetTarget(std::uint64_t id) {
    targetId_ = id;
    targetName_ = NameOf(id);
    Fill();
}

void DlgTarget::Fill() {
    std::int32_t level = 0;
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    const PlayerRecord* player = g_pServerObjectMgr && targetId_ ? g_pServerObjectMgr->GetUnitRecord(targetId_) : nullptr;
    const WorldObjectRecord* object =
        !player && g_pServerObjectMgr && targetId_ ? g_pServerObjectMgr->GetWorldObject(targetId_) : nullptr;
    if (player) {
        level = player->Level();
        hp = player->Attr(PlayerRecord::kHp);
        maxHp = player->Attr(PlayerRecord::kMaxHp);
    } else if (object) {
        level = object->level;
        hp = object->hp;
        maxHp = object->maxHp;
    }
    if (!player && !object) {
        Show(0);
        return;
    }
    if (m_pLblName) m_pLblName->SetCaptionUTF8(targetName_.c_str());
    if (m_pLblLevel) m_pLblLevel->SetCaption(platform::FormatWide(L"%d", level));
    if (m_pProgessBarHP) {
        std::wstring tip;
        FormatTextW(tip, GetHUDString("IDS_NUM_DIV_NUM"), hp, maxHp);
        m_pProgessBarHP->SetTips(tip);
        m_pProgessBarHP->SetProgressRange(0, maxHp, 1);
        m_pProgessBarHP->SetProgress(hp);
    }
    Show(1);
}
