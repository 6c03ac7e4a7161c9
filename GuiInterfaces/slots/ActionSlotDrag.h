// The drag rule of the action slots (container 16: the action panel's actions and the noble page's
// privileges): such a slot can be dropped only onto an enabled slot of the shortcut bar (container 7),
// which asks the server to place the action there.
#pragma once

class CHUDDragArgs;

// Accepts the drag over an enabled shortcut-bar slot other than the source.
void ActionSlotDragOver(CHUDDragArgs* args);
// On a shortcut-bar slot: sends the exchange request and marks the drop handled; elsewhere: not handled.
void ActionSlotDrop(CHUDDragArgs* args);
