// The layout reader of "HUDRichLabel" elements (rich labels). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDRichLabelReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDRichLabel";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
