// The layout reader of "HUDSlot" elements (item slots). It builds no widget yet: an element of this tag fails
// its dialog like a tag without a reader.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDSlotReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDSlot";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override { return nullptr; }
};
