// Reads a check-box element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Matches elements by exact tag name and turns their properties into a published check box.
class HUDCheckBoxReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDCheckBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
