// The layout reader of "HUDRichEditBox" elements (rich edit boxes). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDRichEditBoxReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDRichEditBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
