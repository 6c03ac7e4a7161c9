/*
 * Hands the parent window to the panel base and adds no state.
 */
#include "GuiInterfaces/DlgTitle_Replace.h"

DlgTitle_Replace::DlgTitle_Replace(CHUDWindow* parent) : CHUDPanel(parent) {}
