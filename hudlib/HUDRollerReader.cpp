/*
 * Builds a roller from a layout element with the matching tag. Common properties and visibility
 * are applied first, then the optional line limit and times, and the finished roller is published
 * last.
 */
#include "hudlib/HUDRollerReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDRoller.h"

bool HUDRollerReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDRollerReader::Create(CHUDLayoutProps& props) {
    auto* roller = new CHUDRoller(props.parent, props.id, props.rect);
    ApplyCommon(roller, props);
    ShowAndEnable(roller, props);
    std::int32_t value = 0;
    // Each setter runs only if its own read succeeded, so a failed read keeps the roller's
    // default.
    if (ReadInt(Child(props, "MaxMessage"), value)) roller->SetMaxMessage(value);
    // Given in milliseconds and stored in seconds: 2500 becomes 2.5.
    if (ReadInt(Child(props, "ExistTime"), value)) roller->SetExistTime(value);
    if (ReadInt(Child(props, "FadeTime"), value)) roller->SetFadeTime(value);
    ReadPropDynamic(roller, props.node);
    Publish(roller, props);
    return roller;
}
