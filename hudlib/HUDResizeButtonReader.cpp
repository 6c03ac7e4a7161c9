/*
 * Recognises a layout element by its tag name and builds a resize button from it. The common
 * properties come first, then caption, visibility, the optional background flag, tips and dynamic
 * properties; publishing comes last, when these are applied.
 */
#include "hudlib/HUDResizeButtonReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDResizeButton.h"

bool HUDResizeButtonReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDResizeButtonReader::Create(CHUDLayoutProps& props) {
    auto* button = new CHUDResizeButton(props.parent, props.id, props.rect);
    ApplyCommon(button, props);
    if (!props.caption.empty()) button->SetCaption(props.caption);
    ShowAndEnable(button, props);
    std::int32_t value = 0;
    if (ReadBool(Child(props, "ForceBGRender"), value)) button->SetForceBGRender(value);
    ReadTips(button, props);
    ReadPropDynamic(button, props.node);
    Publish(button, props);
    return button;
}
