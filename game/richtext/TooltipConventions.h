// What every tooltip builder shares: the quality colours, the grade of a trump (used as its quality) and
// the common construction of a rich tooltip.
#pragma once

#include <cstdint>
#include <string>

struct TrumpRecord;
class RichTooltip;

// The colour style of an item quality 0 to 11; 1250 for any other quality.
int ItemQualityColorStyle(int quality);
// The normal colour of that style; opaque white when the HUD resources lack it.
std::uint32_t ItemQualityColor(int quality);
// The grade 1 to 11 of a trump from its five aptitudes; -1 for null.
int TrumpGrade(const TrumpRecord* trump);
int GetTrumpGrade(const TrumpRecord* trump);

// The common tooltip of a Show function: null for an empty document; else a new rich tooltip of body width
// 200 in split style 1010 with the document, and the icon when `iconStyle` is not 0 or `iconWhenZero` is set.
RichTooltip* MakeRichTooltip(const std::string& document, int iconStyle = 0, bool iconWhenZero = false);
