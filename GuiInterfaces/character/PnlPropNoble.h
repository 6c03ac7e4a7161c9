// The noble page of the property window ("DlgProperty_PanelVip.xml"); its level table and privilege slots come later.
#pragma once

#include "hudlib/HUDPanel.h"

class PnlPropNoble : public CHUDPanel {
public:
    explicit PnlPropNoble(CHUDWindow* parent);
    // Stops every flashing privilege slot and row frame.
    void StopFlashing() {}
};
