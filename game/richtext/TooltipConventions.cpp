/*
 * Maps qualities to colours, grades a trump from its aptitudes and assembles tooltips from ready
 * markup. Failed lookups give fallback values, and a null trump's grade of -1 falls to the default
 * colour style.
 */
#include "game/richtext/TooltipConventions.h"

#include <cmath>

#include "datalayer/TrumpRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"

int ItemQualityColorStyle(int quality) {
    static const int kStyles[12] = {1250, 1250, 1245, 1244, 1243, 1243, 1243, 1243, 1243, 1242, 1242, 1242};
    return quality >= 0 && quality <= 11 ? kStyles[quality] : 1250;
}

std::uint32_t ItemQualityColor(int quality) {
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(ItemQualityColorStyle(quality));
    return style ? style->colors[0][0] : 0xFFFFFFFF;
}

int TrumpGrade(const TrumpRecord* trump) {
    if (!trump) return -1;
    // Each aptitude gives a factor of 0.0002 times its value plus 0.8, so 1000 is neutral. Five of
    // 1000 give product 1, v about 0 and grade 1; five of 2000 give factors of 1.2, v about -6.5
    // and grade 7.
    long double product = 1.0L;
    for (std::int32_t aptitude : trump->aptitudes)
        product *=
            static_cast<long double>(aptitude) * static_cast<long double>(0.0002f) + static_cast<long double>(0.8f);
    // Aptitudes from other players' links may make the product zero or negative: no logarithm, grade 1.
    if (!(product > 0.0L)) return 1;
    const long double v = std::log(product) * 35.714283L * -0.2L;
    // Extreme values are settled before the cast, since converting a number outside int's range is
    // undefined.
    if (!std::isfinite(static_cast<double>(v)) || v > 100.0L || v < -100.0L) return v > 0 ? 1 : 11;
    const int grade = 1 - static_cast<int>(v);
    return grade < 1 ? 1 : (grade > 11 ? 11 : grade);
}

int GetTrumpGrade(const TrumpRecord* trump) {
    return trump ? TrumpGrade(trump) : -1;
}

RichTooltip* MakeRichTooltip(const std::string& document, int iconStyle, bool iconWhenZero) {
    if (document.empty()) return nullptr;
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return nullptr;
    tooltip->Init(200);
    // Follows Init, which sets style 10000, and precedes SetContent, so the size is computed with
    // this style's borders.
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    tooltip->SetContent(document);
    if (iconStyle != 0 || iconWhenZero) tooltip->SetIcon(iconStyle);
    return tooltip;
}
