// Reads an edit box element; the number and password edit box readers share its steps.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class CHUDEditBox;

class HUDEditBoxReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDEditBox";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;

protected:
    // The steps after construction: styles, the caption as text (when `useCaption` and not empty),
    // visibility, "MaxLength", "TextAlign", tips, events, named properties and the script global. Null
    // when an event fails (the box is then destroyed).
    static CHUDWindow* Fill(CHUDEditBox* box, CHUDLayoutProps& props, bool useCaption);
};
