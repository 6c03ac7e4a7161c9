// One skin of the target frame (normal, elite or boss creature): a panel whose layout only has to carry
// its pictures.
#pragma once

#include <string>
#include <vector>

#include "hudlib/HUDPanel.h"

class PanelTargetSkin : public CHUDPanel {
public:
    // The names of the pictures the panel's layout must have.
    PanelTargetSkin(CHUDWindow* parent, std::vector<std::string> pictures);
    bool OnLayoutLoaded() override;

private:
    std::vector<std::string> pictures_;
};
