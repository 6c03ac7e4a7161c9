/*
 * Claims only elements whose tag is exactly "HUDMap"; null is refused.
 */
#include "game/maps/HUDMapReader.h"

#include <cstring>

#include <tinyxml.h>

bool HUDMapReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
