/*
 * Turns a layout element into a rich document by handing the already parsed common properties to
 * it one by one.
 */
#include "game/richtext/HUDRichLabelReader.h"

#include <cstring>

#include <tinyxml.h>

#include "game/richtext/RichDocument.h"
#include "hudlib/HUDLayoutProps.h"

// The tag must match exactly, case included; a null element is answered with false.
bool HUDRichLabelReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

// No step here can fail, so the caller gets a window each time.
CHUDWindow* HUDRichLabelReader::Create(CHUDLayoutProps& props) {
    auto* document = new RichDocument(props.parent, props.id, props.rect);
    document->SetWindowName(props.name);
    document->SetColorStyle(props.colorStyle);
    document->SetBGStyle(props.bgStyle);
    document->SetSplitStyle(props.splitStyle);
    document->SetFontStyle(props.fontStyle);
    document->Show(props.visible);
    document->Enable(props.enable);
    return document;
}
