// Reads a radio-button element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDRadioButtonReader : public CHUDLayoutReader {
public:
    // Compared by strcmp, so the element's name must match exactly, upper and lower case included.
    static constexpr const char* kTag = "HUDRadioButton";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
