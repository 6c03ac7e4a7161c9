// The layout reader of "HUDTrumpCard" elements: a trump card whose children come from "DlgTrumpCard.xml",
// with the node's place, name and flags and its optional "DefaultTips" text. A failed load logs and makes
// no control.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTrumpCardReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDTrumpCard";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
