// One interface or event sound: the file it plays and its priority against the playing sound.
#pragma once

#include <cstdint>
#include <string>

struct SoundTemplate {
    std::int32_t id = 0;
    std::string path;
    std::uint32_t priority = 0;
};
