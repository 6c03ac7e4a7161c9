/*
 * Recognises a ticker element and builds its window from the layout properties, publishing it once
 * they are applied.
 */
#include "hudlib/HUDTickerReader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "hudlib/HUDTicker.h"

bool HUDTickerReader::IsType(const TiXmlElement* element) const {
    return element && std::strcmp(element->Value(), kTag) == 0;
}

CHUDWindow* HUDTickerReader::Create(CHUDLayoutProps& props) {
    auto* ticker = new CHUDTicker(props.parent, props.id, props.rect);
    ApplyCommon(ticker, props);
    // Without a caption no text block is made, and the ticker draws nothing.
    if (!props.caption.empty()) ticker->SetText(props.caption);
    ShowAndEnable(ticker, props);
    std::int32_t speed = 0;
    // A missing speed leaves the ticker's default of 40.
    if (ReadInt(Child(props, "RollingSpeed"), speed)) ticker->SetSpeed(speed);
    ReadPropDynamic(ticker, props.node);
    Publish(ticker, props);
    return ticker;
}
