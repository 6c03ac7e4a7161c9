// Reads a frame element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDFrameReader : public CHUDLayoutReader {
public:
    // IsType compares the element's name with this exactly, case included; a null element never
    // matches.
    static constexpr const char* kTag = "HUDFrame";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
