/*
 * Defines the shared registry pointer, null until one is assigned.
 */
#include "game/screens/SideWindowRegistry.h"

SideWindowRegistry* g_pSideWindowRegistry = nullptr;
