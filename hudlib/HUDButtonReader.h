// Reads a button element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Matches elements by exact tag name and turns their properties into a published button.
class HUDButtonReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDButton";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
