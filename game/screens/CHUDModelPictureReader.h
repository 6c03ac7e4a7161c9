// The layout reader of "HUDModelPicture" elements (model pictures). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class CHUDModelPictureReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDModelPicture";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
