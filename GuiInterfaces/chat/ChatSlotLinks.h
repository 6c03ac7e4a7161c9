// How a slot's Ctrl+click and a rich-text icon's click reach the chat: the bugle input when it is shown,
// the private chat window that holds the focus, else the chat input. Set by the chat manager and the
// chat dialogs when they are made.
#pragma once

class SlotObject;

void LinkChatSlotInsertion();
int InsertSlotIntoChat(SlotObject* object);
int InsertRichIconIntoChat(SlotObject* object);
