// Where rich text meets the slot objects: an item link made from an item slot object, and the slot
// control an Icon element shows. These stay small so the rich-text classes need not know the slot
// classes' insides.
#pragma once

class CHUDWindow;
class RichItemLink;
class SlotObject;
struct CHUDFontStyle;
struct HUD_RECT;

// Fills the link from an item slot object (kind 2); answers the link's valid flag (0 for anything else).
int InitItemLinkFromSlotObject(RichItemLink& link, SlotObject* object, const CHUDFontStyle* font);

// The slot control of an Icon element: window id `id`, no parent, the rect given. Owned by the caller.
CHUDWindow* CreateIconSlot(int id, const HUD_RECT& rect);
// Gives the slot the object an Icon of this type shows (none: an empty slot).
void FillIconSlot(CHUDWindow* slot, int iconId, int type, int item, int sum);
// The item slot object (kind 2) the slot holds, or null.
SlotObject* IconSlotItem(const CHUDWindow* slot);
// Puts a link to an item slot object into the chat input: the active private chat's when the focus is
// in it, else the main chat input. 1 when a link went in.
int InsertSlotItemIntoChat(SlotObject* object);
