// The layout reader of "HUDTrumpCard" elements (trump cards). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTrumpCardReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDTrumpCard";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
