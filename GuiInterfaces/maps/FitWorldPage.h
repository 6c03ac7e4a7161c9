// The region buttons of a world-map page follow the world picture: laid out over the picture at `from`,
// each child's centre and size are scaled to the picture at `to`. An empty `from` changes nothing.
#pragma once

#include "hudlib/HUDGeometry.h"

class CHUDContainer;

void FitWorldPage(CHUDContainer& page, const HUD_RECT& from, const HUD_RECT& to);
