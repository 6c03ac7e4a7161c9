/*
 * Lays out one friend's name cell: the name is centred in the panel and up to two VIP icons stand
 * to its left. OnLayoutLoaded binds the three controls, and SetPerson works only once all are
 * bound. SetPerson never writes the name; it measures the text the label already holds, so the
 * caption has to be set before the call.
 */
#include "GuiInterfaces/social/PnlFriendName.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/SocialityPerson.h"
#include "datalayer/TitleTemplate.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"

namespace {
constexpr const char* kPnlFriendNameFile = "PnlFriendName";

const TitleTemplate* VipTitle(std::int32_t titleId) {
    return titleId != 0 && g_pDataTemplate ? g_pDataTemplate->GetTitleTemplate(titleId) : nullptr;
}
} // namespace

PnlFriendName::PnlFriendName(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlFriendName::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pHarrierVipPic, "Pnl_HarrierVipPic", kPnlFriendNameFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pGameVipPic, "Pnl_GameVipPic", kPnlFriendNameFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pNameLbl, "Pnl_NameLbl", kPnlFriendNameFile);
    return true;
}

void PnlFriendName::SetPerson(const SocialityPerson* person) {
    if (!m_pNameLbl || !m_pGameVipPic || !m_pHarrierVipPic) return;
    // Both icons are hidden before the null check, so a reused cell never keeps the icons of the
    // previous person.
    m_pGameVipPic->Show(0);
    m_pHarrierVipPic->Show(0);
    if (!person) return;

    HUD_SIZE text;
    m_pNameLbl->GetTextSize(text);
    m_pNameLbl->SetSize(text.width, m_pNameLbl->GetSize().height);
    // In a panel 200 wide, text 80 wide starts at 100 - 40 = 60; a game icon 16 wide then goes to
    // 44.
    const int labelX = GetSize().width / 2 - text.width / 2;
    m_pNameLbl->SetPos(labelX, m_pNameLbl->GetPos().y);

    int gameWidth = 0;
    if (const TitleTemplate* title = VipTitle(person->gameVipTitle)) {
        gameWidth = m_pGameVipPic->GetSize().width;
        m_pGameVipPic->SetPos(labelX - gameWidth, m_pGameVipPic->GetPos().y);
        m_pGameVipPic->SetBGStyle(CHUDRes_Instance().GetBGStyle(title->displayValue));
        m_pGameVipPic->SetTips(GetHUDString("IDS_TITLE_TIPS_GAMEVIP"));
        m_pGameVipPic->Show(1);
    }
    if (const TitleTemplate* title = VipTitle(person->partnerVipTitle)) {
        const int width = m_pHarrierVipPic->GetSize().width;
        // gameWidth stays 0 without a game title, so this icon then moves up against the name and
        // leaves no gap.
        m_pHarrierVipPic->SetPos(labelX - gameWidth - width, m_pHarrierVipPic->GetPos().y);
        m_pHarrierVipPic->SetBGStyle(CHUDRes_Instance().GetBGStyle(title->displayValue));
        m_pHarrierVipPic->SetTips(GetHUDString("IDS_TITLE_TIPS_HARRIERVIP"));
        m_pHarrierVipPic->Show(1);
    }
}
