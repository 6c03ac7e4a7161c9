// The layout reader of "HUDRichEditBox" elements (rich edit boxes): the common properties, "MaxLength"
// when present and "Tips". A box whose events cannot be bound is freed and the element fails.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDRichEditBoxReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDRichEditBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
