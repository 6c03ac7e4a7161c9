// Reads a number edit box element (the edit box's properties).
#pragma once

#include "hudlib/HUDEditBoxReader.h"

class HUDNumberEditBoxReader : public HUDEditBoxReader {
public:
    static constexpr const char* kTag = "HUDNumberEditBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
