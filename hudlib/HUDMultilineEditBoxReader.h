// Reads a multiline edit box element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDMultilineEditBoxReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDMultilineEditBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
