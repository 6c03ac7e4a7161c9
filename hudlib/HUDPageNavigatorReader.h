// Reads a page navigator element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Accepts elements whose name equals kTag and turns each into a new page navigator.
class HUDPageNavigatorReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDPageNavigator";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
