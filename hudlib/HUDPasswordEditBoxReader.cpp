/*
 * Creates the password box and leaves reading its properties to the inherited Fill, whose answer
 * it returns.
 */
#include "hudlib/HUDPasswordEditBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDPasswordEditBox.h"

bool HUDPasswordEditBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDPasswordEditBoxReader::Create(CHUDLayoutProps& props) {
    return Fill(new CHUDPasswordEditBox(props.parent, props.id, props.rect), props, false);
}
