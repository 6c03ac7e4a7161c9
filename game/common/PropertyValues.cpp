/*
 * Turns raw property numbers into percentages, experience amounts and label captions. The
 * percentages are plain arithmetic, while the experience comes from the global data template.
 */
#include "game/common/PropertyValues.h"

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "game/common/utlFormat.h"
#include "game/screens/TrumpExpHelpers.h"
#include "hudlib/HUDLabel.h"

long double ComputeRatePercent(float base, std::int32_t level, float factor, std::int32_t multiplier) {
    // Level is widened first, so level x multiplier cannot overflow int.
    return (static_cast<long double>(level) * multiplier * factor + base) * 100.0L;
}

long double ComputeToughnessPercent(std::int32_t level) {
    const float step = 0.02f;
    // Level 50 gives 1 - 1 / 2, about 50 percent; higher levels approach 100.
    return (1.0L - 1.0L / (static_cast<long double>(level) * step + 1.0L)) * 100.0L;
}

std::uint64_t GetExpForLevel(std::int32_t profession, std::int32_t level) {
    if (level <= 0 || !g_pDataTemplate) return 0;
    // Rows count from 0, so level 1 reads row 0.
    const LevelRow* row = g_pDataTemplate->GetLevelAttributeRow(profession, level - 1);
    return row ? static_cast<std::uint64_t>(GetLevelRowExp(row)) : 0;
}

void SetLabelIntText(CHUDLabel* label, const char* key, std::int32_t value) {
    if (!label) return;
    CHUDString text;
    label->SetCaption(FormatHUDStringInt(text, key, value));
}

void SetLabelFloatText(CHUDLabel* label, const char* key, float value) {
    if (!label) return;
    CHUDString text;
    label->SetCaption(FormatHUDStringFloat(text, key, static_cast<double>(value)));
}
