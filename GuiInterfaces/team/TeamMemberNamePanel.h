// The name of a team frame ("DlgTeamMemberName.xml"): the member's name sized to its text, followed by the
// partner-platform VIP picture and then the game VIP picture.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class CHUDPicture;

class TeamMemberNamePanel : public CHUDPanel {
public:
    explicit TeamMemberNamePanel(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    // The label shows the name (UTF-8), sized to its width.
    void SetName(const std::string& utf8Name);
    // Hides both pictures, then places those whose title ids have a title record right of the label.
    void ShowVipTitles(std::uint32_t gameVipTitle, std::uint32_t partnerVipTitle);

    CHUDLabel* GetNameLabel() const { return m_pNameLbl; }
    CHUDPicture* GetGameVipPicture() const { return m_pGameVipPic; }
    CHUDPicture* GetPartnerVipPicture() const { return m_pHarrierVipPic; }

private:
    CHUDPicture* m_pHarrierVipPic = nullptr;
    CHUDPicture* m_pGameVipPic = nullptr;
    CHUDLabel* m_pNameLbl = nullptr;
};
