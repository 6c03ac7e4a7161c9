// The trump page of the property window ("DlgProperty_PanelTrump.xml"); its trump lines come later.
#pragma once

#include "hudlib/HUDPanel.h"

class PanelPropertyTrump : public CHUDPanel {
public:
    explicit PanelPropertyTrump(CHUDWindow* parent);
    // Shows the selected equipped trump.
    void RefreshSelectedTrump() {}
};
