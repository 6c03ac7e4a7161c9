// The honour page of the property window ("DlgProperty_PnlHonor.xml"); its counters come later.
#pragma once

#include "hudlib/HUDPanel.h"

class DlgProperty_PnlHonor : public CHUDPanel {
public:
    explicit DlgProperty_PnlHonor(CHUDWindow* parent);

};
