#include "hudlib/HUDMultilineEditBoxReader.h"

#include <cstring>

#include <tinyxml.h>

#include "hudlib/HUDMultilineEditBox.h"

bool HUDMultilineEditBoxReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDMultilineEditBoxReader::Create(CHUDLayoutProps& props) {
    auto* box = new CHUDMultilineEditBox(props.parent, props.id, props.rect);
    ApplyCommon(box, props);
    if (!props.caption.empty()) box->AppendText(props.caption);
    ShowAndEnable(box, props);

    std::int32_t value = 0;
    if (ReadBool(Child(props, "ReadOnly"), value)) box->SetReadOnly(value);
    value = 0;
    if (ReadInt(Child(props, "MaxLength"), value)) box->SetMaxLength(value);

    const CHUDString& tips = ReadString(Child(props, "Tips"));
    if (!tips.empty()) box->SetTips(tips, 1);
    ReadPropDynamic(box, props.node);
    Publish(box, props);
    return box;
}
