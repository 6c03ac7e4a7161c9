// Reads a list view element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDListViewReader : public CHUDLayoutReader {
public:
    // IsType compares the whole tag, so a HUDList element is no match here.
    static constexpr const char* kTag = "HUDListView";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
