#include "GuiInterfaces/character/PanelPropertyAssistant.h"

#include "GuiInterfaces/slots/SlotObject.h"

PanelPropertyAssistant::PanelPropertyAssistant(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelPropertyAssistant::~PanelPropertyAssistant() {
    for (SlotObject*& object : fightSlots_)
        if (object) object->Release();
}

void PanelPropertyAssistant::SetFightSlot(SlotObject* object, int slot) {
    if (slot < 2 || slot > 4) return;
    SlotObject*& held = fightSlots_[slot - 2];
    if (object) object->AddRef();
    if (held) held->Release();
    held = object;
}

void PanelPropertyAssistant::SetRecoverItem(const ItemInstanceRecord* item, int slot) {
    if (slot == 0 || slot == 1) recover_[slot] = item;
}
