// The partner innate tree panel of the partner window. It does not exist yet (null), so no layer has
// points spent in it.
#pragma once

#include <cstdint>

class PnlFellowInnateTree {
public:
    // The points the player has spent in that layer of the tree; 0 when the layer has none.
    std::int32_t GetLayerPoints(std::int32_t layer) const;
};

// Null while the panel does not exist.
extern PnlFellowInnateTree* g_pPnlFellowInnateTree;
