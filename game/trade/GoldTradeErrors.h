// The error boxes of the gold trade and the currency exchanges: one OK box each, caption "IDS_ERROR",
// without owner or callback, on the active screen.
#pragma once

class TZorMessageBox;

// The gold, the silver or the silver tickets would go above the purse's limit.
TZorMessageBox* ShowGoldOverflowError();
TZorMessageBox* ShowSilverOverflowError();
TZorMessageBox* ShowSilverTicketOverflowError();
