#include "game/settings/GameOptions.h"

GameOptions g_GameOptions;
GameOptions g_DefaultGameOptions;
