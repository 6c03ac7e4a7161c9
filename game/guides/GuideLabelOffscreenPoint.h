// Where a guide anchor stands when its target has no place on screen: half the screen's width across and
// twice its height down, below the bottom edge.
#pragma once

#include "hudlib/HUDGeometry.h"

HUD_POSITION GuideLabelOffscreenPoint();
