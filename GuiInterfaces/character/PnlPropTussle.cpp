/*
 * Shows the local player's tussle level, experience and match record. OnMessage picks the Show
 * methods by message id and feeds them attributes from the player record, ignoring the payload.
 * Each Show method writes straight to the labels and bar bound in OnLayoutLoaded, and no values
 * are kept between messages.
 */
#include "GuiInterfaces/character/PnlPropTussle.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "engine/LTMessage.h"
#include "game/common/LocalPlayer.h"
#include "game/common/PropertyValues.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\PnlPropTussle";

constexpr std::uint32_t kMsgLevelA = 866;     // tussle level or experience changed
constexpr std::uint32_t kMsgLevelB = 867;
constexpr std::uint32_t kMsgRecordA = 868; // tussle record changed
constexpr std::uint32_t kMsgRecordB = 869;
// Shared by the constructor and destructor so that subscribing and unsubscribing cover the same
// ids.
constexpr std::uint32_t kMessages[] = {kMsgCharData, kMsgLevelA, kMsgLevelB, kMsgRecordA, kMsgRecordB, kMsgPlayerLogout};

// Attribute indices in the player record. Losses have no entry here, because ShowRecord derives
// them from total and wins.
enum : int { kAttrLevel = 90, kAttrExperience = 91, kAttrTotal = 92, kAttrWins = 93 };

} // namespace

PnlPropTussle::PnlPropTussle(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlPropTussle::OnMessage));
}

// The handlers hold this panel's address, so they must be gone before it is.
PnlPropTussle::~PnlPropTussle() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PnlPropTussle::OnLayoutLoaded() {
#define BIND(T, member, name) ZOR_BIND_PANEL_CONTROL(T, m_ui.member, "DlgProperty_PanelTussle_" name, kLogFile)
    BIND(CHUDFrame, m_pFrm, "Frm");
    BIND(CHUDFrame, m_pFrm1, "Frm1");
    BIND(CHUDLabel, m_pLblExp, "LblExp");
    BIND(CHUDPicture, m_pPic, "Pic");
    BIND(CHUDProgressBar, m_pPbr, "Pbr");
    BIND(CHUDLabel, m_pLblLevel, "LblLevel");
    BIND(CHUDFrame, m_pFrm2, "Frm2");
    BIND(CHUDLabel, m_pLblInformation, "LblInformation");
    BIND(CHUDLabel, m_pLblWin, "LblWin");
    BIND(CHUDLabel, m_pLblLost, "LblLost");
    BIND(CHUDLabel, m_pLblAll, "LblAll");
    BIND(CHUDLabel, m_pLblWinodds, "LblWinodds");
    BIND(CHUDLabel, m_pLblW, "LblW");
    BIND(CHUDLabel, m_pLblL, "LblL");
    BIND(CHUDLabel, m_pLblA, "LblA");
    BIND(CHUDLabel, m_pLblWO, "LblWO");
#undef BIND
    return true;
}

// A missing record is treated differently by message: character data and record changes leave the
// page as it is, while level changes show zeros. Known ids return 1 even when nothing was drawn.
int PnlPropTussle::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    const PlayerRecord* me = LocalPlayer();
    switch (messageId) {
        case kMsgCharData:
            if (!me) return 1;
            ShowLevel(me->Attr(kAttrLevel));
            ShowExperience(me->Attr(kAttrLevel), me->Attr(kAttrExperience));
            ShowRecord(me->Attr(kAttrWins), me->Attr(kAttrTotal));
            return 1;
        case kMsgLevelA:
        case kMsgLevelB:
            ShowLevel(me ? me->Attr(kAttrLevel) : 0);
            ShowExperience(me ? me->Attr(kAttrLevel) : 0, me ? me->Attr(kAttrExperience) : 0);
            return 1;
        case kMsgRecordA:
        case kMsgRecordB:
            if (me) ShowRecord(me->Attr(kAttrWins), me->Attr(kAttrTotal));
            return 1;
        // Zeros replace the values of the character that logged out.
        case kMsgPlayerLogout:
            ShowLevel(0);
            ShowExperience(0, 0);
            ShowRecord(0, 0);
            return 1;
        default:
            return 0;
    }
}

void PnlPropTussle::ShowLevel(std::int32_t level) {
    if (!m_ui.m_pLblLevel) return;
    CHUDString text;
    m_ui.m_pLblLevel->SetCaption(FormatHUDStringValue(text, "IDS_DLG_PROPERTY_TUSSLE_LEVEL", level));
}

// Level selects the template whose experience is the amount needed; it gives the text, the tip and
// the bar's upper end.
void PnlPropTussle::ShowExperience(std::int32_t level, std::int32_t experience) {
    const TussleLevelTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetTussleLevelTemplate(level) : nullptr;
    if (!t || !m_ui.m_pLblExp || !m_ui.m_pPbr) return;
    const std::int32_t need = t->experience;
    CHUDString text;
    m_ui.m_pLblExp->SetCaption(FormatHUDStringInt2(text, "IDS_DLG_PROPERTY_TUSSLE_EXP", experience, need));
    // A level that needs no experience counts as 0 % rather than a division by zero.
    const auto have = static_cast<std::uint32_t>(experience);
    const auto of = static_cast<std::uint32_t>(need);
    // Worked out in double before narrowing to float: 250 of 1000 gives 25.0.
    const float percent = of == 0 ? 0.0f : static_cast<float>(static_cast<double>(have) / of * 100.0);
    m_ui.m_pPbr->SetTips(
        FormatTextW(text, GetHUDString("IDS_DLG_PROPERTY_TUSSLE_EXPTIP_FMT"), experience, need, static_cast<double>(percent)));
    // The range is set before the position, so the new value is placed against this level's need
    // and not the previous level's.
    m_ui.m_pPbr->SetProgressRange(0, need);
    m_ui.m_pPbr->SetProgress(experience);
}

// Losses are whatever is not a win: 7 wins in 9 matches show 2 losses.
void PnlPropTussle::ShowRecord(std::int32_t wins, std::int32_t total) {
    SetLabelIntText(m_ui.m_pLblW, "IDS_DLG_PROPERTY_TUSSLE_SCENE_FMT", wins);
    SetLabelIntText(m_ui.m_pLblL, "IDS_DLG_PROPERTY_TUSSLE_SCENE_FMT", total - wins);
    SetLabelIntText(m_ui.m_pLblA, "IDS_DLG_PROPERTY_TUSSLE_SCENE_FMT", total);
    const auto w = static_cast<std::uint32_t>(wins);
    const auto t = static_cast<std::uint32_t>(total);
    // Multiplying before the integer division keeps the percentage, which is rounded down: 7 of 9
    // is 700 / 9 = 77, whereas 7 / 9 alone would be 0. No matches gives 0 and skips the division.
    SetLabelFloatText(m_ui.m_pLblWO, "IDS_DLG_PROPERTY_TUSSLE_WINODDS", t != 0 ? static_cast<float>(w * 100u / t) : 0.0f);
}
