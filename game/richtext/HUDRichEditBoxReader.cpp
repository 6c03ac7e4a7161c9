#include "game/richtext/HUDRichEditBoxReader.h"

#include <cstring>

#include <tinyxml.h>

bool HUDRichEditBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
