// Reads a ticker element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTickerReader : public CHUDLayoutReader {
public:
    // IsType compares the element's name with this exactly, letter case included.
    static constexpr const char* kTag = "HUDTicker";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
