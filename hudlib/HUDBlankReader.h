// Reads a blank element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDBlankReader : public CHUDLayoutReader {
public:
    // IsType compares this with the whole element name, case included, so a layout must spell it
    // exactly.
    static constexpr const char* kTag = "HUDBlank";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
