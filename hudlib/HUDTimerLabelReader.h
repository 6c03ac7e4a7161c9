// Reads a count-down label element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Adds no data members of its own to the reader base; the tag is a compile-time constant.
class HUDTimerLabelReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDTimerLabel";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
