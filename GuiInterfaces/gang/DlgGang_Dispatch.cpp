/*
 * Builds a plain dialog that adds no behaviour to CHUDDialog.
 */
#include "GuiInterfaces/gang/DlgGang_Dispatch.h"

DlgGang_Dispatch::DlgGang_Dispatch() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
