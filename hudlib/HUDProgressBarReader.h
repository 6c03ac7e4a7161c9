// Reads a progress bar element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Matches layout elements by exact tag name and turns a match's properties into a configured
// window.
class HUDProgressBarReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDProgressBar";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
