/*
 * Holds the single shared definition of the switch, on at startup.
 */
#include "game/activities/InstanceTransportEnabled.h"

bool InstanceTransportEnabled = true;
