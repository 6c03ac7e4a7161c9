#include "GuiInterfaces/character/PanelPropertyTrump.h"

PanelPropertyTrump::PanelPropertyTrump(CHUDWindow* parent) : CHUDPanel(parent) {}
