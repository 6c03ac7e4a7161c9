/*
 * Hands CHUDDialog a null pointer, -1 and a default rectangle at construction.
 */
#include "GuiInterfaces/DlgBusiness_Buy.h"

DlgBusiness_Buy::DlgBusiness_Buy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
