/*
 * Recognises a layout element by its exact, case-sensitive tag and builds a number edit box
 * through the inherited Fill.
 */
#include "hudlib/HUDNumberEditBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDNumberEditBox.h"

bool HUDNumberEditBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDNumberEditBoxReader::Create(CHUDLayoutProps& props) {
    return Fill(new CHUDNumberEditBox(props.parent, props.id, props.rect), props, true);
}
