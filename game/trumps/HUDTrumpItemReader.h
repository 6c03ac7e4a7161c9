// The layout reader of "HUDTrumpItem" elements (trump items). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTrumpItemReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDTrumpItem";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
