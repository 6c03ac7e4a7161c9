/*
 * Defines the shared team frame pointer, null until something assigns it.
 */
#include "game/team/TeamGuiProxy.h"

TeamGuiProxy* g_pTeamGuiProxy = nullptr;
