// Reads a tab-pages element: one panel per page file, each placed on the element's rectangle; answers
// the last page.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTabPagesReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDTabPages";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
