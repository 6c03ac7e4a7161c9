// A downloadable resource pack: its name and the resource file mounted when it arrives.
#pragma once

#include <cstdint>
#include <string>

struct ResourcePack {
    std::string name;
    std::string file;
};
