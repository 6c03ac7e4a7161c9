// The drop of a trump-bar slot onto a shortcut-bar slot: the two slots exchange their spells.
#pragma once

class CHUDDragArgs;

// With a source slot and a target slot of the shortcut bar (container 7): asks the server to exchange the
// trump bar's slot (container 6) with it and reports the drop handled; any other drop is refused.
void TrumpShortcutBar_OnDrop(CHUDDragArgs* args);
