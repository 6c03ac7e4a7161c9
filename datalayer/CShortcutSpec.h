// The server-owned shortcut bar contents.
#pragma once

#include <vector>

#include "datalayer/ShortcutEntry.h"

class CShortcutSpec {
public:
    // The bar's entries in the server's order (empty until the bar's messages are taken in).
    const std::vector<ShortcutEntry>& GetShortcutList() const { return shortcuts_; }

private:
    std::vector<ShortcutEntry> shortcuts_;
};
