// Reads a roller element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDRollerReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDRoller";

    // False for a null element, so callers may pass the result of a failed lookup.
    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
