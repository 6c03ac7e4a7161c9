// Guild battles and the scoreboard.
#pragma once

class CGuildBattleSpec {};
