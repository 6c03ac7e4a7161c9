/*
 * Builds an item slot from one layout element: the tag is matched first, then the slot gets its
 * common styles, optional tips and an optional script name.
 */
#include "GuiInterfaces/slots/HUDSlotReader.h"

#include <cstring>

#include <tinyxml.h>

#include "game/slots/HUDSlot.h"
#include "hudlib/HUDTips.h"

bool HUDSlotReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDSlotReader::Create(CHUDLayoutProps& props) {
    auto* slot = new HUDSlot(props.parent, props.id, props.rect);
    slot->SetWindowName(props.name);
    slot->SetColorStyle(props.colorStyle);
    slot->SetBGStyle(props.bgStyle);
    slot->SetSplitStyle(props.splitStyle);
    slot->SetFontStyle(props.fontStyle);
    ShowAndEnable(slot, props);
    const CHUDString& tips = ReadString(Child(props, "DefaultTips"));
    if (!tips.empty()) slot->SetDefaultTips(tips, 1);
    // A slot becomes a script global only with a parent to hold it and a name to hold it under.
    if (props.toLua && props.parent && !props.name.empty())
        props.parent->SetScriptGlobal(slot, kScriptClass, props.name.c_str());
    return slot;
}
