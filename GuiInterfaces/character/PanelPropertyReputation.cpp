#include "GuiInterfaces/character/PanelPropertyReputation.h"

PanelPropertyReputation::PanelPropertyReputation(CHUDWindow* parent) : CHUDPanel(parent) {}
