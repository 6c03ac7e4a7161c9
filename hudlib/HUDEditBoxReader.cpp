/*
 * Builds an edit box from a layout element: Create allocates it and Fill applies the common
 * properties, text, limits and events in turn.
 */
#include "hudlib/HUDEditBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDEditBox.h"

namespace {

// The entry with a null name marks the end of the table.
const HUDEventName kEditEvents[] = {
    {"OnTextChanged", HUDEvent::TextChanged},
    {"OnFocusIn", HUDEvent::FocusIn},
    {"OnFocusOut", HUDEvent::FocusOut},
    {nullptr, 0},
};

// "TextAlign": its six low bits replace the format bits 0x80 to 0x1000.
constexpr std::uint32_t kAlignBits = 0x1F80;

} // namespace

bool HUDEditBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDEditBoxReader::Create(CHUDLayoutProps& props) {
    return Fill(new CHUDEditBox(props.parent, props.id, props.rect), props, true);
}

CHUDWindow* HUDEditBoxReader::Fill(CHUDEditBox* box, CHUDLayoutProps& props, bool useCaption) {
    ApplyCommon(box, props);
    if (useCaption && !props.caption.empty()) box->SetText(props.caption);
    ShowAndEnable(box, props);

    std::int32_t value = 0;
    if (ReadInt(Child(props, "MaxLength"), value)) box->SetLengthLimit(value);
    value = 0;
    // Only the alignment bits are replaced: a value of 2 shifts to 0x100, which centres, and 4 to
    // 0x200, which aligns right.
    if (ReadInt(Child(props, "TextAlign"), value))
        box->SetTextFormat((box->GetTextFormat() & ~kAlignBits) | ((static_cast<std::uint32_t>(value) & 0x3F) << 7));

    ReadTips(box, props);
    if (!BindEvents(box, props, kEditEvents)) return nullptr;
    ReadPropDynamic(box, props.node);
    // Publishing comes last, so a box whose events failed to bind is not published.
    Publish(box, props);
    return box;
}
