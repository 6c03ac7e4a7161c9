// Shows a help page in the guide dialog.
#pragma once

#include <cstdint>

// Shows the guide dialog with the help page of that id (the page itself comes with the guides).
void GuideSystem_ShowHelp(std::int32_t helpId);
// The last page asked for; -1 before any.
std::int32_t GuideSystem_LastHelp();
