// Reads a resize button element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDResizeButtonReader : public CHUDLayoutReader {
public:
    // IsType compares this with the element's name exactly, so a difference in case is a mismatch.
    static constexpr const char* kTag = "HUDResizeButton";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
