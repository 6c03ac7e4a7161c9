/*
 * Claims layout elements by exact tag; a null element never matches.
 */
#include "game/slots/HUDSlotReader.h"

#include <cstring>

#include <tinyxml.h>

bool HUDSlotReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
