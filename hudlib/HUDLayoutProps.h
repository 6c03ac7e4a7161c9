// The properties every widget element of a layout shares, read before the widget is made.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDString.h"

class CHUDWindow;
class TiXmlElement;
struct CHUDColorStyle;
struct CHUDBGStyle;
struct CHUDSplitStyle;
struct CHUDFontStyle;

// The defaults stand for optional elements: the reader leaves a field alone when its element is
// absent, so a widget without Visible is shown.
struct CHUDLayoutProps {
    const TiXmlElement* node = nullptr;
    CHUDWindow* parent = nullptr;
    // CreateWidget does not check -1 for duplicates, so many widgets may carry it.
    std::int32_t id = -1;
    std::string name;
    HUD_RECT rect;
    const CHUDColorStyle* colorStyle = nullptr;
    const CHUDBGStyle* bgStyle = nullptr;
    const CHUDSplitStyle* splitStyle = nullptr;
    const CHUDFontStyle* fontStyle = nullptr;
    std::int32_t visible = 1;
    std::int32_t enable = 1;
    CHUDString caption;
    std::int32_t align = 0;
    std::int32_t floating = 1;
    std::int32_t toLua = 1;
    std::int32_t throughOver = 0;
};
