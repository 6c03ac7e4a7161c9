// Reads a picture element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Accepts elements whose name equals kTag and makes a picture from each.
class HUDPictureReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDPicture";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
