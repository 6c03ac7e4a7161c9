/*
 * Keeps the chat lines and the input window in one shared instance, and hands each stored line to
 * the head labels as a bubble.
 */
#include "game/chat/ChatManager.h"

#include "GuiInterfaces/slots/SlotObject.h"

#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "game/screens/HeadGUIMgr.h"
#include "hudlib/HUDWindow.h"

ChatManager& ChatManager::Instance() {
    static ChatManager manager;
    return manager;
}

bool ChatManager::ActivateInput() {
    // Fails without showing anything when there is no window or the player is outside the world.
    if (!inputWindow_ || !g_pGameStatusSpec || !g_pGameStatusSpec->IsInWorld()) return false;
    inputWindow_->Show(1);
    return true;
}

void ChatManager::AddMessage(const ChatMessage& message) {
    lines_.push_back(message);
    HeadGUIMgr_Instance().AddBubble(message.senderLow, message.senderHigh, message.flags, message.text);
}

void ChatManager::ClearLines() {
    lines_.clear();
    HeadGUIMgr_Instance().DropAllBubbles();
}

int ChatManager::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    ActivateInput();
    // Without an inserter set, the answer is 0.
    return itemInserter_ ? itemInserter_(object) : 0;
}
