// Reads a combo box element.
#pragma once

#include "hudlib/HUDLayoutReader.h"

// Matches elements whose tag equals kTag and builds a combo box from their properties.
class HUDComboBoxReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDComboBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
