// Reads a list element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDListReader : public CHUDLayoutReader {
public:
    // IsType wants this exact tag, upper and lower case included; null is no match.
    static constexpr const char* kTag = "HUDList";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
