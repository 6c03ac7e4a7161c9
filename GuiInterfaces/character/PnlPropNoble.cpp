#include "GuiInterfaces/character/PnlPropNoble.h"

PnlPropNoble::PnlPropNoble(CHUDWindow* parent) : CHUDPanel(parent) {}
