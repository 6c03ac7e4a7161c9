// The link-cursor flag shared by the client shell and the HUD: the shell clears it before it hands a mouse
// move to the HUD; rich-text links and item links set it to 1 while the mouse moves over them, and the
// shell then shows cursor 4.
#pragma once

#include <cstdint>

extern std::int32_t g_hudCursorRequest;
