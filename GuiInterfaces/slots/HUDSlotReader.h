// The layout reader of "HUDSlot" elements (item slots): the common properties, then "DefaultTips" (a UI
// string key) as the slot's default tips; with "ToLua" the slot is published to its parent's script.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDSlotReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDSlot";
    static constexpr const char* kScriptClass = "CHUDSlot";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
