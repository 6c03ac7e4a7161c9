/*
 * Turns a combo box element into a window: common properties and caption first, then styles and
 * limits, then tips, events and dynamic properties. Publishing comes last, so scripts get a combo
 * that is already set up.
 */
#include "hudlib/HUDComboBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDManager.h"

namespace {

// The null name marks the end of the table.
const HUDEventName kComboEvents[] = {
    {"OnSelectedItem", HUDEvent::SelectedItem},
    {nullptr, 0},
};

} // namespace

bool HUDComboBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDComboBoxReader::Create(CHUDLayoutProps& props) {
    auto* combo = new CHUDComboBox(props.parent, props.id, props.rect);
    ApplyCommon(combo, props);
    // An empty caption is skipped, so SetText isn't called for nothing.
    if (!props.caption.empty()) combo->SetText(props.caption);
    ShowAndEnable(combo, props);

    const CHUDColorStyle* colour = nullptr;
    const CHUDBGStyle* background = nullptr;
    const CHUDSplitStyle* split = nullptr;
    const CHUDFontStyle* font = nullptr;
    if (ReadStyle(Child(props, "ButtonStyle"), colour, background, split, font))
        combo->SetButtonStyles(colour, background, split, font);
    if (ReadStyle(Child(props, "EditStyle"), colour, background, split, font))
        combo->SetEditStyles(colour, background, split, font);
    if (ReadStyle(Child(props, "ListStyle"), colour, background, split, font))
        combo->SetListStyles(colour, background, split, font);
    std::int32_t value = 0;
    // The height is a layout length and is scaled to the screen; the text limit below is a count
    // and is taken as it is.
    if (ReadInt(Child(props, "ListHeight"), value)) combo->SetListHeight(CHUDManager_Instance().ScaleValue(value));
    if (ReadBool(Child(props, "Editable"), value)) combo->SetEditable(value);
    if (ReadInt(Child(props, "EditBoxMaxLength"), value)) combo->SetLengthLimit(value);

    ReadTips(combo, props);
    // A failed binding ends the build before the combo is published.
    if (!BindEvents(combo, props, kComboEvents)) return nullptr;
    ReadPropDynamic(combo, props.node);
    Publish(combo, props);
    return combo;
}
