// The layout reader of "HUDMap" elements (map controls). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDMapReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDMap";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
