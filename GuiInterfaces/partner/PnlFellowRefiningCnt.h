// The property tab of the partner window ("DlgFellow_Property.xml"): the partner state page above the
// refining furnace page. Showing it shows the furnace page and then the state page.
#pragma once

#include "hudlib/HUDPanel.h"

class PnlFellowRefining;
class PnlFellowRefiningPet;

class PnlFellowRefiningCnt : public CHUDPanel {
public:
    explicit PnlFellowRefiningCnt(CHUDWindow* parent);

    bool OnLayoutLoaded() override;
    void OnShow() override;

    struct Controls {
        PnlFellowRefiningPet* m_pPnlPet = nullptr;
        PnlFellowRefining* m_pPnlRefining = nullptr;
    } m_ui;
};
