/*
 * Turns a matching layout element into a frame window, applying common properties, visibility and
 * dynamic properties in that order before the finished window is published.
 */
#include "hudlib/HUDFrameReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDFrame.h"

bool HUDFrameReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDFrameReader::Create(CHUDLayoutProps& props) {
    auto* frame = new CHUDFrame(props.parent, props.id, props.rect);
    ApplyCommon(frame, props);
    ShowAndEnable(frame, props);
    ReadPropDynamic(frame, props.node);
    Publish(frame, props);
    return frame;
}
