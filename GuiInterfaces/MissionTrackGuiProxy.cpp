/*
 * Constructs the tracking dialog without a parent, using a default rectangle.
 */
#include "GuiInterfaces/MissionTrackGuiProxy.h"

MissionTrackGuiProxy::MissionTrackGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
