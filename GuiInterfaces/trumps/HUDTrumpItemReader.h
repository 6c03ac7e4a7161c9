// The layout reader of "HUDTrumpItem" elements: an entry panel of the trump synthesis lists whose children
// come from "DlgTrumpSynthesize_Item.xml". A failed load logs and makes no control.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTrumpItemReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDTrumpItem";
    static constexpr const char* kLayout = "DlgTrumpSynthesize_Item.xml";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
