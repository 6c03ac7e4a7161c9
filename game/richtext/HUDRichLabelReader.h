// The layout reader of "HUDRichLabel" elements: a read-only rich document with the common window
// properties; the element has none of its own.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDRichLabelReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDRichLabel";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
