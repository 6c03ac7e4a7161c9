#include "GuiInterfaces/character/DlgProperty_PnlHonor.h"

DlgProperty_PnlHonor::DlgProperty_PnlHonor(CHUDWindow* parent) : CHUDPanel(parent) {}
