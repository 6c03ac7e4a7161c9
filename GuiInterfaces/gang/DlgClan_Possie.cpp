#include "GuiInterfaces/gang/DlgClan_Possie.h"

DlgClan_Possie::DlgClan_Possie() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
