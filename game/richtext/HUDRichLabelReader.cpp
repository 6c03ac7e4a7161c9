#include "game/richtext/HUDRichLabelReader.h"

#include <cstring>

#include <tinyxml.h>

bool HUDRichLabelReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
