#include "GuiInterfaces/partner/PnlFellowInnateTree.h"

PnlFellowInnateTree* g_pPnlFellowInnateTree = nullptr;

std::int32_t PnlFellowInnateTree::GetLayerPoints(std::int32_t) const {
    return 0;
}
