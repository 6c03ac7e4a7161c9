// Questions about the own gang's guild battles.
#pragma once

// True when the own gang has a battle in a state from 2 to 11 (accepted and not yet over).
bool HasPendingGuildBattle();
