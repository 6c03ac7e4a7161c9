#include "game/chat/ChatManager.h"

#include "GuiInterfaces/SlotObject.h"

#include "datalayer/GameData.h"
#include "hudlib/HUDWindow.h"

ChatManager& ChatManager::Instance() {
    static ChatManager manager;
    return manager;
}

bool ChatManager::ActivateInput() {
    if (!inputWindow_ || !g_pGameStatusSpec || !g_pGameStatusSpec->IsInWorld()) return false;
    inputWindow_->Show(1);
    return true;
}

int ChatManager::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    ActivateInput();
    return itemInserter_ ? itemInserter_(object) : 0;
}
