// The configuration of a dialog that carries a side window, by dialog name.
#pragma once

#include <string>

struct DialogConfigTemplate {
    std::string name; // the dialog's (or page's) window name, compared byte for byte
};
