/*
 * Matches an element by exact, case-sensitive tag name; null never matches.
 */
#include "game/trumps/HUDTrumpItemReader.h"

#include <cstring>

#include <tinyxml.h>

bool HUDTrumpItemReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
