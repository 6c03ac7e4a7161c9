// The class names of the shell's own widget types (ids 43 to 52), for the HUD's class-name lookup.
#pragma once

// Null for an id outside 43..52.
const char* GetShellWidgetClassName(int typeId);
