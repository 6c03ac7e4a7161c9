// Reads a circular bar element (never published to scripts).
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDCircularBarReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDCircularBar";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
