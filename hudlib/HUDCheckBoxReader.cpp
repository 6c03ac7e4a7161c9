/*
 * Builds a check box from its layout element, setting its start state silently, and publishes it
 * only after its events are bound.
 */
#include "hudlib/HUDCheckBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDCheckBox.h"

namespace {

// The null entry ends the table, so new events go before it.
const HUDEventName kCheckEvents[] = {
    {"OnChecked", HUDEvent::Checked},
    {nullptr, 0},
};

} // namespace

bool HUDCheckBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDCheckBoxReader::Create(CHUDLayoutProps& props) {
    auto* box = new CHUDCheckBox(props.parent, props.id, props.rect);
    ApplyCommon(box, props, true);
    if (!props.caption.empty()) box->SetCaption(props.caption);
    ShowAndEnable(box, props);

    std::int32_t value = 0;
    if (ReadBool(Child(props, "Checked"), value)) box->SetCheck(value);
    value = 0;
    // Has to come after SetCaption, because SetForceTextCenter ignores the flag while there is no
    // caption block.
    if (ReadBool(Child(props, "ForceTextCenter"), value)) box->SetForceTextCenter(value);
    for (const char* sound : {"Sound_CheckTrue", "Sound_CheckFalse"}) {
        // Cleared for each sound so that one value cannot carry over to the next.
        value = 0;
        if (ReadInt(Child(props, sound), value)) box->GetPropDynamic().SetInt(sound, value);
    }

    ReadTips(box, props);
    if (!BindEvents(box, props, kCheckEvents)) return nullptr;
    ReadPropDynamic(box, props.node);
    Publish(box, props);
    return box;
}
