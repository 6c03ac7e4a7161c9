/*
 * Builds an image window from a matching layout element: common properties first, then visibility
 * and enabling, tips and dynamic properties, before the caller receives it.
 */
#include "hudlib/HUDImageReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDImage.h"

bool HUDImageReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDImageReader::Create(CHUDLayoutProps& props) {
    auto* image = new CHUDImage(props.parent, props.id, props.rect);
    ApplyCommon(image, props);
    ShowAndEnable(image, props);
    ReadTips(image, props);
    ReadPropDynamic(image, props.node);
    return image;
}
