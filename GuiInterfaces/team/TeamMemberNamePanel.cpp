/*
 * Lays out a team member's name and up to two VIP pictures in one row. The label is cut to the
 * width of its text and the pictures are then placed from its right edge, so SetName has to run
 * before ShowVipTitles; a name set afterwards leaves the pictures at the old offset. Both methods
 * return at once while the controls they need are not bound.
 */
#include "GuiInterfaces/team/TeamMemberNamePanel.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/TitleTemplate.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/TextConversion.h"

namespace {
constexpr const char* kTeamMemberNamePanelFile = "TeamMemberNamePanel";

// Id 0 means no title. A null result, also given while there is no template store, keeps the
// picture hidden.
const TitleTemplate* VipTitle(std::uint32_t titleId) {
    return titleId != 0 && g_pDataTemplate ? g_pDataTemplate->GetTitleTemplate(static_cast<std::int32_t>(titleId))
                                           : nullptr;
}
} // namespace

TeamMemberNamePanel::TeamMemberNamePanel(CHUDWindow* parent) : CHUDPanel(parent) {}

bool TeamMemberNamePanel::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pHarrierVipPic, "Pnl_HarrierVipPic", kTeamMemberNamePanelFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pGameVipPic, "Pnl_GameVipPic", kTeamMemberNamePanelFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pNameLbl, "Pnl_NameLbl", kTeamMemberNamePanelFile);
    return true;
}

void TeamMemberNamePanel::SetName(const std::string& utf8Name) {
    if (!m_pNameLbl) return;
    std::wstring name;
    MultiByteToWide(utf8Name.c_str(), name, true);
    m_pNameLbl->SetCaption(CHUDString(name));
    HUD_SIZE text;
    m_pNameLbl->GetTextSize(text);
    m_pNameLbl->SetSize(text.width, m_pNameLbl->GetSize().height);
}

void TeamMemberNamePanel::ShowVipTitles(std::uint32_t gameVipTitle, std::uint32_t partnerVipTitle) {
    if (!m_pNameLbl || !m_pGameVipPic || !m_pHarrierVipPic) return;
    m_pGameVipPic->Show(0);
    m_pHarrierVipPic->Show(0);
    // x is the running left edge. A label at 10 that is 60 wide puts the partner picture at 70; if
    // that picture is 16 wide, the game picture goes to 86. Without a partner title the game
    // picture takes 70 itself.
    int x = m_pNameLbl->GetPos().x + m_pNameLbl->GetSize().width;
    if (const TitleTemplate* title = VipTitle(partnerVipTitle)) {
        m_pHarrierVipPic->SetPos(x, m_pHarrierVipPic->GetPos().y);
        m_pHarrierVipPic->SetBGStyle(CHUDRes_Instance().GetBGStyle(title->displayValue));
        m_pHarrierVipPic->SetTips(GetHUDString("IDS_TITLE_TIPS_HARRIERVIP"));
        m_pHarrierVipPic->Show(1);
        x += m_pHarrierVipPic->GetSize().width;
    }
    if (const TitleTemplate* title = VipTitle(gameVipTitle)) {
        m_pGameVipPic->SetPos(x, m_pGameVipPic->GetPos().y);
        m_pGameVipPic->SetBGStyle(CHUDRes_Instance().GetBGStyle(title->displayValue));
        m_pGameVipPic->SetTips(GetHUDString("IDS_TITLE_TIPS_GAMEVIP"));
        m_pGameVipPic->Show(1);
    }
}
