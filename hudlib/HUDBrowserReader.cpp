/*
 * Builds a browser control from an element with the matching tag and applies its shared
 * properties, address, tooltips and dynamic properties.
 */
#include "hudlib/HUDBrowserReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDBrowser.h"

bool HUDBrowserReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDBrowserReader::Create(CHUDLayoutProps& props) {
    auto* browser = new CHUDBrowser(props.parent, props.id, props.rect);
    ApplyCommon(browser, props);
    ShowAndEnable(browser, props);
    const CHUDString url = ReadText(Child(props, "URL"));
    // The control has no content yet, so this only stores the address.
    if (!url.empty()) browser->SetURL(url);
    ReadTips(browser, props);
    ReadPropDynamic(browser, props.node);
    return browser;
}
