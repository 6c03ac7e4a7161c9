// Reads a password edit box element (the edit box's properties; the caption is never put into the box).
#pragma once

#include "hudlib/HUDEditBoxReader.h"

class HUDPasswordEditBoxReader : public HUDEditBoxReader {
public:
    static constexpr const char* kTag = "HUDPasswordEditBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
