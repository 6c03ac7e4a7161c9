/*
 * Recognises a timer label element and builds the label, applying caption, format, count-down and
 * shadow in turn before publishing it.
 */
#include "hudlib/HUDTimerLabelReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDTimerLabel.h"

namespace {

// "TextAlign": its six low bits replace the format bits 0x80 to 0x1000.
constexpr std::uint32_t kAlignBits = 0x1F80;

} // namespace

bool HUDTimerLabelReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDTimerLabelReader::Create(CHUDLayoutProps& props) {
    auto* label = new CHUDTimerLabel(props.parent, props.id, props.rect);
    ApplyCommon(label, props);
    // Also stores the final caption, so it must come before SetTime, whose remaining time replaces
    // only the shown text.
    label->SetCaption(props.caption);
    ShowAndEnable(label, props);

    std::int32_t value = 0;
    // A value of 2 becomes 0x100, centred; 18 becomes 0x900, centred both ways. Bits above the
    // sixth are dropped.
    if (ReadInt(Child(props, "TextAlign"), value))
        label->SetTextFormat((label->GetTextFormat() & ~kAlignBits) |
                             ((static_cast<std::uint32_t>(value) & 0x3F) << 7));
    value = 0;
    // These bits are only added, so this can set a format bit but not clear one.
    if (ReadInt(Child(props, "Format"), value))
        label->SetTextFormat(label->GetTextFormat() | static_cast<std::uint32_t>(value));
    // "Time": a count-down of that many seconds.
    value = 0;
    if (ReadInt(Child(props, "Time"), value)) label->SetTime(static_cast<std::uint32_t>(value));
    std::uint8_t ownShadow = 0;
    ReadFlag(Child(props, "CustomizeShadowColor"), ownShadow);
    label->SetCustomShadowColor(ownShadow);
    std::int32_t shadow = 0;
    ReadColor(Child(props, "ShadowColor"), shadow);
    label->SetShadowColor(static_cast<std::uint32_t>(shadow));

    ReadTips(label, props);
    ReadPropDynamic(label, props.node);
    Publish(label, props);
    return label;
}
