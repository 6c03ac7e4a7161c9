// A rich-text picture record: the sprite file of a chat face, by face id.
#pragma once

#include <cstdint>
#include <string>

struct FaceRecord {
    std::int32_t id = 0;
    std::string spriteFile;
};

using RichElementImage = FaceRecord;
