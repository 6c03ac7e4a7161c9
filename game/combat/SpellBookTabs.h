// The spell book's tabs: which book positions a tab holds.
#pragma once

#include <cstdint>

// Whether a book position lies in the range of the tab with that base: 0, 100 and 200 cover the
// hundred from the base, 1000-4000 and 6000-8000 the thousand, 5000 covers 5000-5799 and -1 only -1;
// any other base answers false.
bool IsSpellPositionInTab(std::int32_t tabBase, std::int32_t position);
