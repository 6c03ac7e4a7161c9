// Reads a browser element: its address ("URL", literal text); the content is made by feature code.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDBrowserReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDBrowser";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
};
