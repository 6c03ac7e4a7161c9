/*
 * Builds the bar in the order its setters need: window, common properties, dynamic properties,
 * then the optional rim settings.
 */
#include "hudlib/HUDCircularBarReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDCircularBar.h"

bool HUDCircularBarReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDCircularBarReader::Create(CHUDLayoutProps& props) {
    auto* bar = new CHUDCircularBar(props.parent, props.id, props.rect);
    ApplyCommon(bar, props);
    ShowAndEnable(bar, props);
    ReadPropDynamic(bar, props.node);
    std::int32_t radius = -1;
    if (ReadInt(Child(props, "SpriteRadius"), radius)) bar->SetSpriteRadius(radius);
    std::string sprite;
    // The name comes from the dynamic properties, so ReadPropDynamic has to run before this.
    if (bar->GetPropDynamic().GetString("TestSpr", sprite)) bar->SetRimSprite(sprite);
    return bar;
}
