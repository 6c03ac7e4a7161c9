// Guild battles and the scoreboard. Its records and message intake arrive with the features that read them.
#pragma once

class CGuildBattleSpec {};
