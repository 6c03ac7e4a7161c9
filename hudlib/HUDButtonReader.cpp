/*
 * Builds a button from its layout element: common properties first, then caption, sound and
 * background flag, then events, and publishes it last.
 */
#include "hudlib/HUDButtonReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDButton.h"

namespace {

const HUDEventName kButtonEvents[] = {
    {"OnClick", HUDEvent::Click},
    {nullptr, 0},
};

} // namespace

bool HUDButtonReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDButtonReader::Create(CHUDLayoutProps& props) {
    auto* button = new CHUDButton(props.parent, props.id, props.rect);
    ApplyCommon(button, props);
    // SetCaption gives the block its font only on creation, so a font must be in place before this
    // call.
    if (!props.caption.empty()) button->SetCaption(props.caption);
    ShowAndEnable(button, props);

    std::int32_t value = 0;
    if (ReadInt(Child(props, "Sound_Click"), value)) button->GetPropDynamic().SetInt("Sound_Click", value);
    value = 0;
    if (ReadBool(Child(props, "ForceBGRender"), value)) button->SetForceBGRender(value);

    ReadTips(button, props);
    // When binding fails the caller gets null and the button is not published.
    if (!BindEvents(button, props, kButtonEvents)) return nullptr;
    ReadPropDynamic(button, props.node);
    Publish(button, props);
    return button;
}
