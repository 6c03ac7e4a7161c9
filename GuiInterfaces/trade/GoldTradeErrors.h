// The error boxes of the gold trade and the currency exchanges: one OK box each, caption "IDS_ERROR",
// without owner or callback, on the active screen.
#pragma once

class TZorMessageBox;

// The gold (or silver) does not suffice (also the gold trade's sale and buy forms); null when no box
// could be made.
TZorMessageBox* ShowInsufficientGold();
TZorMessageBox* ShowInsufficientSilver();
// The gold, the silver or the silver tickets would go above the purse's limit.
TZorMessageBox* ShowGoldOverflowError();
TZorMessageBox* ShowSilverOverflowError();
TZorMessageBox* ShowSilverTicketOverflowError();
// Fewer hands are on offer than asked for.
TZorMessageBox* ShowInsufficientStockError();
// The player has as many orders as the market allows.
TZorMessageBox* ShowTradeUpLimitError();
// The gold (or silver) does not cover an order of the player's own with its fee.
TZorMessageBox* ShowEntrustInsufficientGoldError();
TZorMessageBox* ShowEntrustInsufficientSilverError();
// The market changed while the player was placing the order: the OK box, then the same text in the HUD's
// modal message box.
void ShowEntrustChangedError();
