#include "GuiInterfaces/activities/DlgActivityTrack.h"

DlgActivityTrack::DlgActivityTrack() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
