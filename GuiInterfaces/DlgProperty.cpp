/*
 * The newest instance owns the global pointer; an older destructor finds another address and
 * leaves it.
 */
#include "GuiInterfaces/DlgProperty.h"

DlgProperty* g_pDlgProperty = nullptr;

DlgProperty::DlgProperty() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgProperty = this;
}

DlgProperty::~DlgProperty() {
    if (g_pDlgProperty == this) g_pDlgProperty = nullptr;
}
