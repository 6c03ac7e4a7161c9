#include "GuiInterfaces/character/DlgProperty_PnlHonor.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CHonorSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"

namespace {
constexpr std::uint32_t kMsgCharGlory = 463; // INLMSG_NOTIFY_CHAR_GLORY
constexpr std::int32_t kRankKey = 68;

// Label names in the honour record's order ("Thhis" as the layout spells it).
constexpr const char* kLabelNames[DlgProperty_PnlHonor::kCounterLabels] = {
    "DlgProperty_PnlHonor_LblTodayKill",     "DlgProperty_PnlHonor_LblTodayHonor",
    "DlgProperty_PnlHonor_LblYesterdayKill", "DlgProperty_PnlHonor_LblYesterdayHonor",
    "DlgProperty_PnlHonor_LblThisWeekKill",  "DlgProperty_PnlHonor_LblThhisWeekHonor",
    "DlgProperty_PnlHonor_LblLastWeekKill",  "DlgProperty_PnlHonor_LblLastWeekHonor",
    "DlgProperty_PnlHonor_LblLastWeekRank",  "DlgProperty_PnlHonor_LblAmountKill",
    "DlgProperty_PnlHonor_LblHonorUsable",
};
// The binding order of the layout: the rank label comes after this week's honour.
constexpr int kBindOrder[] = {0, 1, 2, 3, 4, 5, 8, 6, 7, 9, 10};
} // namespace

DlgProperty_PnlHonor::DlgProperty_PnlHonor(CHUDWindow* parent) : CHUDPanel(parent) {
    DataLayer_Instance().Subscribe(kMsgCharGlory, NewDataLayerMessageHandler(this, &DlgProperty_PnlHonor::OnMessage));
}

DlgProperty_PnlHonor::~DlgProperty_PnlHonor() {
    DataLayer_Instance().Unsubscribe(kMsgCharGlory, this);
}

bool DlgProperty_PnlHonor::OnLayoutLoaded() {
    for (int i : kBindOrder)
        if (!(labels_[i] = BindPanelControl<CHUDLabel>(this, kLabelNames[i], nullptr, nullptr, 0))) return false;
    if (!(m_pLblTopTitle = BindPanelControl<CHUDLabel>(this, "DlgProperty_PnlHonor_LblTopTitle", nullptr, nullptr, 0)))
        return false;
    if (!(m_pLblTitle = BindPanelControl<CHUDLabel>(this, "DlgProperty_PnlHonor_LblTitle", nullptr, nullptr, 0)))
        return false;
    m_pPic = BindPanelControl<CHUDPicture>(this, "DlgProperty_PnlHonor_Pic", nullptr, nullptr, 0);
    return m_pPic != nullptr;
}

int DlgProperty_PnlHonor::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgCharGlory) return 0;
    Refresh();
    return 1;
}

void DlgProperty_PnlHonor::Refresh() {
    // Until the character's counters arrived whole the labels keep what they show.
    if (!g_pHonorSpec || !g_pHonorSpec->HasRecord()) return;
    for (int i = 0; i < kCounterLabels; ++i) {
        if (i == kLastWeekRank || !labels_[i]) continue;
        CHUDString text;
        labels_[i]->SetCaption(FormatTextW(text, L"%d", g_pHonorSpec->GetCounter(i)));
    }
    ShowRank(g_pHonorSpec->GetCounter(CHonorSpec::kRankLastWeek));
}

void DlgProperty_PnlHonor::ShowRank(std::int32_t rank) {
    if (!labels_[kLastWeekRank]) return;
    CHUDString text;
    labels_[kLastWeekRank]->SetCaption(FormatTextW(text, GetHUDString("IDS_DLG_PROPERTY_HONOR_LW_RANK"), rank));
}

void DlgProperty_PnlHonor::OnKeyUp(CHUDKeyMsg& msg) {
    // The page keeps its key releases from its labels; this key shows last week's rank again, as the
    // record holds it (a rank of 0 in its place would be a false figure), and nothing before the record came.
    if (msg.virtualKey == kRankKey && g_pHonorSpec && g_pHonorSpec->HasRecord())
        ShowRank(g_pHonorSpec->GetCounter(CHonorSpec::kRankLastWeek));
}
