// Reads an image element (never published to scripts).
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDImageReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDImage";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
