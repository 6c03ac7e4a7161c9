#include "game/screens/CHUDModelPictureReader.h"

#include <cstring>

#include <tinyxml.h>

bool CHUDModelPictureReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}
