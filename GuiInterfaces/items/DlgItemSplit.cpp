#include "GuiInterfaces/items/DlgItemSplit.h"

#include "datalayer/GameData.h"

DlgItemSplit* g_pDlgItemSplit = nullptr;

DlgItemSplit::DlgItemSplit() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemSplit = this;
}

DlgItemSplit::~DlgItemSplit() {
    if (g_pDlgItemSplit == this) g_pDlgItemSplit = nullptr;
}

bool DlgItemSplit::AcceptsTemplate(std::int32_t templateId) const {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
    return t && t->stackSize > 1;
}

void DlgItemSplit::TakeItem(const ItemInstanceRecord& copy, std::int32_t bagIndex) {
    item_ = copy;
    bagIndex_ = bagIndex;
    splitEnabled_ = true;
}
