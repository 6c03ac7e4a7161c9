// The gang building window ("DlgGangBuilding.xml" on the world screen): the buildings of the player's
// gang of one tier (elementary, secondary, advanced), each as one row of levels 1 to 5 and a second row
// of levels 6 to 10 when it has a sixth level. The server keeps it current with the building list (593).
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDListView;
class CHUDRadioButton;

namespace engine {
class MessageReader;
}

class DlgGangBuilding : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgBuildings = 593; // INLMSG_GUILDBUILDING_DATA_NOTIFY

    DlgGangBuilding();
    ~DlgGangBuilding() override;
    DlgGangBuilding(const DlgGangBuilding&) = delete;
    DlgGangBuilding& operator=(const DlgGangBuilding&) = delete;

    int OnInitDialog() override;
    void OnShow() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // The list rebuilt from the data layer: the selected tier's buildings in list order.
    void Refresh();

    // 0 elementary, 1 secondary, 2 advanced.
    int GetTier() const { return tier_; }
    CHUDListView* GetList() const { return m_pLstv; }
    CHUDRadioButton* GetTierButton(int tier) const { return tier >= 0 && tier < 3 ? tiers_[tier] : nullptr; }

private:
    void OnTierChanged(CHUDEventArgs*);

    CHUDRadioButton* tiers_[3] = {}; // elementary, secondary, advanced
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDListView* m_pLstv = nullptr;
    int tier_ = 0;
};

// Null while the dialog does not exist.
extern DlgGangBuilding* g_pDlgGangBuilding;
