// A tip shown on the level-loading screen.
#pragma once

#include <string>

struct LoadingTipTemplate {
    std::string text; // UTF-8
};
