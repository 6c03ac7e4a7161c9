// The name cell of a friends list row ("DlgFriendName.xml"): the name centred in the cell, with the
// person's game VIP icon and partner-platform VIP icon placed before it.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class CHUDPicture;
struct SocialityPerson;

class PnlFriendName : public CHUDPanel {
public:
    explicit PnlFriendName(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    // Places the name and the VIP icons of the person; with null only hides the icons.
    void SetPerson(const SocialityPerson* person);

    CHUDLabel* GetNameLabel() const { return m_pNameLbl; }
    CHUDPicture* GetGameVipPicture() const { return m_pGameVipPic; }
    CHUDPicture* GetPartnerVipPicture() const { return m_pHarrierVipPic; }

private:
    CHUDPicture* m_pHarrierVipPic = nullptr;
    CHUDPicture* m_pGameVipPic = nullptr;
    CHUDLabel* m_pNameLbl = nullptr;
};
