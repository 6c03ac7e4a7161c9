#include "GuiInterfaces/items/DlgItemAlteration.h"

DlgItemAlteration* g_pDlgItemAlteration = nullptr;

DlgItemAlteration::DlgItemAlteration() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemAlteration = this;
}

DlgItemAlteration::~DlgItemAlteration() {
    if (g_pDlgItemAlteration == this) g_pDlgItemAlteration = nullptr;
}

DlgItemAlteration::Answer DlgItemAlteration::Check(int place, const ItemInstanceRecord& item) const {
    Answer answer;
    if (item.templateId == 0) return answer;
    if (place == refusedPlace_) {
        answer.textKey = refusalKey_;
        answer.errorId = refusalError_;
        return answer;
    }
    answer.accepted = true;
    return answer;
}

void DlgItemAlteration::Take(int place, const ItemInstanceRecord& item, std::int32_t slot) {
    taken_.push_back({place, item.templateId, item.slot, slot});
}

bool DlgItemAlteration::HasInheritFirst() const {
    for (const Taken& t : taken_)
        if (t.place == kInheritFirst) return true;
    return false;
}
