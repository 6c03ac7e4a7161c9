// The reputation page of the property window ("DlgProperty_PanelReputation.xml"); its tree of reputation groups comes later.
#pragma once

#include "hudlib/HUDPanel.h"

class PanelPropertyReputation : public CHUDPanel {
public:
    explicit PanelPropertyReputation(CHUDWindow* parent);
    // Expands every group of the tree.
    void ExpandAll() {}
};
