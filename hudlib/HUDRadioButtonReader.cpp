/*
 * Builds a radio button from its layout element: common properties and caption first, then the
 * optional children, tips, events and dynamic properties, with publishing last. Each child's
 * setter runs only when its read succeeds; otherwise the widget keeps its default.
 */
#include "hudlib/HUDRadioButtonReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDRadioButton.h"

namespace {

const HUDEventName kRadioEvents[] = {
    {"OnChecked", HUDEvent::Checked},
    {nullptr, 0},
};

} // namespace

bool HUDRadioButtonReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDRadioButtonReader::Create(CHUDLayoutProps& props) {
    auto* radio = new CHUDRadioButton(props.parent, props.id, props.rect);
    ApplyCommon(radio, props);
    if (!props.caption.empty()) radio->SetCaption(props.caption);
    ShowAndEnable(radio, props);

    std::int32_t value = 0;
    // Set before "Checked": SetCheck unchecks siblings of the current group, which would still be
    // 0 for a button meant for group 2.
    if (ReadInt(Child(props, "Group"), value)) radio->SetGroup(value);
    value = 0;
    if (ReadBool(Child(props, "Checked"), value)) radio->SetCheck(value);
    value = 0;
    if (ReadBool(Child(props, "ForceTextCenter"), value)) radio->SetForceTextCenter(value);
    value = 0;
    if (ReadBool(Child(props, "ForceSplitRender"), value)) radio->SetForceSplitRender(value);
    // The split style the "StylePlus" element names, else the widget's own.
    const CHUDColorStyle* colour = nullptr;
    const CHUDBGStyle* background = nullptr;
    const CHUDSplitStyle* split = radio->GetSplitStyle();
    const CHUDFontStyle* font = nullptr;
    // Only the split style is used; the other three just fill the call's parameters.
    ReadStyle(Child(props, "StylePlus"), colour, background, split, font);
    radio->SetStylePlus(split);
    value = 0;
    if (ReadInt(Child(props, "Sound_CheckTrue"), value)) radio->GetPropDynamic().SetInt("Sound_CheckTrue", value);

    ReadTips(radio, props);
    // A failed binding ends here with null, before the button is published.
    if (!BindEvents(radio, props, kRadioEvents)) return nullptr;
    ReadPropDynamic(radio, props.node);
    Publish(radio, props);
    return radio;
}
