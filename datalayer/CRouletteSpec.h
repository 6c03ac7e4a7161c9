// Treasure-box roulette items.
#pragma once

class CRouletteSpec {};
