// The checks of the shared rules that look at which dialogs the player has open.
#pragma once

// False while the character is dead, under a blocking buff or status, in a map instance or busy in one
// of the trading, crafting, mail or talk dialogs.
bool CanSwitchServerLine();
// -1 free (or no data), else the first busy reason: 0 dead, 1 status 0x2000, 2 item alteration, 3 crafting,
// 4 NPC shop or its buy-count box, 5 mall, 6 consignment, 7 storage, 8 mail box, 9 trump synthesis,
// 10 NPC talk, 11 trade, 12 buff 308100/308101, 13 buff kind 202, 14 own stall, 15 a buff of kind 10,
// 109-112, 16 quiz.
int GetBusyReason();
