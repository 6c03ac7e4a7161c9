// The feature managers that the HUD's last start-up step starts, in their order, and its choice of the
// first screen.
#pragma once

#include "hudlib/CHUDInterface.h"

CHUDPostInitSteps MakeHUDPostInitSteps();
