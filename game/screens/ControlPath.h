// Control paths: a text that names a world-screen dialog and, step by step, a control inside it.
// Steps are separated by '&' (runs count as one, leading and trailing ones are ignored); the first is
// a dialog's window name, each further one a child name, optionally followed by '#' and a qualifier.
// A list-view step's qualifier "C<column>R<row>D<data>" picks the cell of that column holding that
// data (the row is not used); a tree-view step gives the tree's inner item window.
#pragma once

class CHUDWindow;
class CHUDListView;

// The visible window the path names, or null (no world screen, a step not found or hidden).
CHUDWindow* ResolveDialogPath(const char* path);
CHUDWindow* ResolveControlPath(CHUDWindow* parent, const char* step);
CHUDWindow* FindListViewCell(CHUDListView* listView, const char* qualifier);
