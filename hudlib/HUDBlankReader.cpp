/*
 * Builds a blank window from an element with the matching tag, applying shared, visibility and
 * dynamic properties before Publish is called on it.
 */
#include "hudlib/HUDBlankReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDBlank.h"

bool HUDBlankReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDBlankReader::Create(CHUDLayoutProps& props) {
    auto* blank = new CHUDBlank(props.parent, props.id, props.rect);
    ApplyCommon(blank, props);
    ShowAndEnable(blank, props);
    ReadPropDynamic(blank, props.node);
    Publish(blank, props);
    return blank;
}
