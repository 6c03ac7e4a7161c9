// Reads a label element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDLabelReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDLabel";

    bool IsType(const TiXmlElement* element) const override;
    // CreateWidget of the base calls this only after ReadCommon has filled in the properties.
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
