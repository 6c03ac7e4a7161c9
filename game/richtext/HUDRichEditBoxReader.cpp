/*
 * Builds a rich edit box from its layout element: construct, apply the common properties, read the
 * element's own settings, then bind events last.
 */
#include "game/richtext/HUDRichEditBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "game/richtext/HUDRichEditBox.h"
#include "hudlib/HUDEventArgs.h"

namespace {

// The entry with the null name closes the table.
const HUDEventName kRichEditEvents[] = {
    {"OnTextChanged", HUDEvent::TextChanged},
    {nullptr, 0},
};

} // namespace

bool HUDRichEditBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDRichEditBoxReader::Create(CHUDLayoutProps& props) {
    auto* box = new HUDRichEditBox(props.parent, props.id, props.rect);
    ApplyCommon(box, props);
    ShowAndEnable(box, props);
    std::int32_t limit = 0;
    // Without the child the box keeps its default of -1, no limit.
    if (ReadInt(Child(props, "MaxLength"), limit)) box->SetLengthLimit(limit);
    ReadTips(box, props);
    if (!BindEvents(box, props, kRichEditEvents)) return nullptr; // the box is freed there
    return box;
}
