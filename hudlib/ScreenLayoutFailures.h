// The first layout each screen could not make a dialog of, so that a screen that cannot be shown names
// the file to look at.
#pragma once

#include <string>

// Keeps the layout for the screen unless one was kept already.
void NoteScreenLayoutFailure(int screenId, const std::string& layout);
// The layout kept for the screen, "" when none.
std::string ScreenLayoutFailure(int screenId);
// Forgets them all (a new start of the HUD).
void ClearScreenLayoutFailures();
