// The drag rules of the trump bar's spell slots: a spell goes onto the shortcut bar (container 7), where
// the two slots exchange their spells, or onto the assistant page's spell slots (container 48).
#pragma once

class CHUDDragArgs;

// Accepts a slot payload over another usable slot of container 7 or 48; refuses anything else.
void TrumpShortcutBar_OnDragOver(CHUDDragArgs* args);
// Container 7: asks the server to exchange the trump bar's slot (container 6) with the target and tells
// the guides (event 24); container 48: the assistant page takes the spell. Both mark the drop handled
// (result value 4); any other drop clears that value.
void TrumpShortcutBar_OnDrop(CHUDDragArgs* args);
