// The equipment page of the property window ("DlgProperty_PanelEquipment.xml"); its slots, model and change lines come later.
#pragma once

#include "hudlib/HUDPanel.h"

class PanelPropertyEquipment : public CHUDPanel {
public:
    explicit PanelPropertyEquipment(CHUDWindow* parent);
    // The model back to no rotation.
    void ResetModelRotation() {}
};
