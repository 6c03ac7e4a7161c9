// The layout reader of "HUDModelPicture" elements (model pictures).
#pragma once

#include "hudlib/HUDLayoutReader.h"

class CHUDModelPictureReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDModelPicture";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
