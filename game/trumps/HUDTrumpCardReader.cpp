/*
 * Matches an element by exact, case-sensitive tag name; null never matches.
 */
#include "game/trumps/HUDTrumpCardReader.h"

#include <cstring>

#include <tinyxml.h>

bool HUDTrumpCardReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
