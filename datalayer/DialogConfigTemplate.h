// The configuration of a dialog that carries a side window, by dialog name.
#pragma once

#include <cstdint>
#include <string>

struct DialogConfigTemplate {
    std::string name;               // the dialog's (or page's) window name, compared byte for byte
    std::int8_t mallCatalogue = -1; // the mall catalogue of its recommended goods (-1 none)
    std::int8_t mallPage = -1;      // and the sub-catalogue in it (-1 none)
};
