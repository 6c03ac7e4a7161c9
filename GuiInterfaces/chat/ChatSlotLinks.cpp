/*
 * Decides which chat window receives an object from a slot or a rich-text icon.
 * LinkChatSlotInsertion stores both insert functions in DialogLinks, and only after that can
 * callers reach them through it.
 */
#include "GuiInterfaces/chat/ChatSlotLinks.h"

#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "game/common/DialogLinks.h"
#include "game/slots/SlotObject.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"

namespace {

// The private chat window that holds the keyboard focus, or null.
DlgChatP2P* FocusedPrivateChat() {
    DlgChatP2P* chat = DlgChatP2P::GetActive();
    if (!chat) return nullptr;
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    CHUDWindow* focus = screen ? screen->GetFocusWindow() : nullptr;
    // Being active is not enough: without the focus inside it, the private chat is passed over in
    // favour of the chat input.
    return focus && chat->Holds(focus) ? chat : nullptr;
}

} // namespace

void LinkChatSlotInsertion() {
    DialogLinks& links = DialogLinks::Get();
    links.insertSlotIntoChat = &InsertSlotIntoChat;
    links.insertRichIconIntoChat = &InsertRichIconIntoChat;
}

// Passes on the bugle input's own result, but answers 1 once a private chat or the chat input was
// handed the object, whatever their InsertItem returned.
int InsertSlotIntoChat(SlotObject* object) {
    if (!object) return 0;
    if (g_pDlgBugleInput && g_pDlgBugleInput->IsVisible()) return g_pDlgBugleInput->InsertItem(object);
    // An object that is not an item skips the private chat and goes on to the chat manager.
    if (DlgChatP2P* chat = FocusedPrivateChat(); chat && object->GetKind() == SlotObject::kItem) {
        chat->InsertItem(object);
        return 1;
    }
    ChatManager& chat = ChatManager::Instance();
    if (chat.HasChatInput()) {
        chat.InsertItem(object);
        return 1;
    }
    return 0;
}

int InsertRichIconIntoChat(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    if (DlgChatP2P* chat = FocusedPrivateChat()) return chat->InsertItem(object) ? 1 : 0;
    return ChatManager::Instance().InsertItem(object) ? 1 : 0;
}
