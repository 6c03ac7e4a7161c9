#include "GuiInterfaces/character/PanelPropertyEquipment.h"

PanelPropertyEquipment::PanelPropertyEquipment(CHUDWindow* parent) : CHUDPanel(parent) {}
