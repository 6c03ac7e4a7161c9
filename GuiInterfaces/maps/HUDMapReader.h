// The layout reader of "HUDMap" elements: a map control with the common properties of the element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDMapReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDMap";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
