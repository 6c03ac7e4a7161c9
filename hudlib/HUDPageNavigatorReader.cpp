/*
 * Builds a page navigator from its layout element. Create makes the window and applies the common
 * properties, then the look of the buttons, then the paging. An optional child element changes the
 * navigator only when its read succeeds. The dynamic properties and publishing come last, when the
 * navigator is otherwise set up.
 */
#include "hudlib/HUDPageNavigatorReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDPageNavigator.h"

bool HUDPageNavigatorReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDPageNavigatorReader::Create(CHUDLayoutProps& props) {
    auto* navigator = new CHUDPageNavigator(props.parent, props.id, props.rect);
    ApplyCommon(navigator, props);
    ShowAndEnable(navigator, props);

    const CHUDColorStyle* colour = nullptr;
    const CHUDBGStyle* background = nullptr;
    const CHUDSplitStyle* split = nullptr;
    const CHUDFontStyle* font = nullptr;
    if (ReadStyle(Child(props, "ButtonStyle"), colour, background, split, font))
        navigator->SetButtonStyle(colour, background, split, font);
    std::int32_t value = 0;
    if (ReadBool(Child(props, "ButtonForceBGRender"), value)) navigator->SetButtonForceBGRender(value);
    if (ReadInt(Child(props, "ButtonSelColor"), value)) navigator->SetButtonSelColor(value);
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Both reads must succeed: with a width but no height the button size stays as it was.
    if (ReadInt(Child(props, "ButtonWidth"), width) && ReadInt(Child(props, "ButtonHeight"), height))
        navigator->SetButtonSize(HUD_SIZE(width, height));
    // The count has to come before SetCurPage, which refuses a page at or beyond it: with a count
    // of 1, page 0 is the one page accepted.
    navigator->SetPageCount(1);
    // The name must match the layout's spelling letter for letter, or the display count is left
    // alone.
    if (ReadInt(Child(props, "DispalyPageCount"), value)) navigator->SetDisplayPageCount(value);
    navigator->SetCurPage(0);

    ReadPropDynamic(navigator, props.node);
    Publish(navigator, props);
    return navigator;
}
