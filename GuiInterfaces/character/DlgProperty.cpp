#include "GuiInterfaces/character/DlgProperty.h"

#include "GuiInterfaces/slots/SlotObject.h"
#include "datalayer/GameData.h"

DlgProperty* g_pDlgProperty = nullptr;

DlgProperty::DlgProperty() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgProperty = this;
}

DlgProperty::~DlgProperty() {
    for (SlotObject*& object : assistant_)
        if (object) object->Release();
    if (g_pDlgProperty == this) g_pDlgProperty = nullptr;
}

bool DlgProperty::ItemUseStopsAutoBattle(std::int32_t templateId) const {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
    if (!t) return true;
    switch (t->kind) {
        case 1: case 2: case 5: case 10: case 11: case 15: case 17: case 18: case 19:
        case 43: case 44: case 47: case 54: case 57: case 59: case 60: case 68:
            return false;
        default:
            return true;
    }
}

void DlgProperty::SetAssistantSlot(SlotObject* object, int slot) {
    if (slot < 2 || slot > 4) return;
    SlotObject*& held = assistant_[slot - 2];
    if (object) object->AddRef();
    if (held) held->Release();
    held = object;
}
