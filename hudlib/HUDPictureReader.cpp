/*
 * Creates a picture from its layout element, with its tips, dynamic properties and an optional
 * sprite, and publishes it once these are set.
 */
#include "hudlib/HUDPictureReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDPicture.h"

bool HUDPictureReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDPictureReader::Create(CHUDLayoutProps& props) {
    auto* picture = new CHUDPicture(props.parent, props.id, props.rect);
    ApplyCommon(picture, props);
    ShowAndEnable(picture, props);
    ReadTips(picture, props);
    ReadPropDynamic(picture, props.node);
    std::string sprite;
    // Looks in the picture's dynamic properties, so it has to follow ReadPropDynamic.
    if (picture->GetPropDynamic().GetString("TestSpr", sprite)) picture->SetSprite(sprite);
    Publish(picture, props);
    return picture;
}
