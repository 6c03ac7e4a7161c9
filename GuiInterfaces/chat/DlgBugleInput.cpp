#include "GuiInterfaces/chat/DlgBugleInput.h"

#include "GuiInterfaces/slots/SlotObject.h"

DlgBugleInput* g_pDlgBugleInput = nullptr;

DlgBugleInput::DlgBugleInput() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBugleInput = this;
}

DlgBugleInput::~DlgBugleInput() {
    if (g_pDlgBugleInput == this) g_pDlgBugleInput = nullptr;
}

int DlgBugleInput::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem || !itemInserter_) return 0;
    const int inserted = itemInserter_(object) ? 1 : 0;
    if (inserted) Refresh();
    return inserted;
}
