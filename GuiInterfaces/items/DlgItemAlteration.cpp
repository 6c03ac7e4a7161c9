#include "GuiInterfaces/items/DlgItemAlteration.h"

DlgItemAlteration* g_pDlgItemAlteration = nullptr;

DlgItemAlteration::DlgItemAlteration() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemAlteration = this;
}

DlgItemAlteration::~DlgItemAlteration() {
    if (g_pDlgItemAlteration == this) g_pDlgItemAlteration = nullptr;
}

bool DlgItemAlteration::Accepts(int place, const ItemInstanceRecord& item) const {
    return item.templateId != 0 && place != refusedPlace_;
}

void DlgItemAlteration::Take(int place, const ItemInstanceRecord& item, std::int32_t slot) {
    taken_.push_back({place, item.templateId, item.slot, slot});
}

bool DlgItemAlteration::HasInheritFirst() const {
    for (const Taken& t : taken_)
        if (t.place == kInheritFirst) return true;
    return false;
}
