/*
 * Converts the rows of a ranking page into ranked characters, appended in page order. The value
 * remains text throughout; it passes through a number only when scaling is asked for.
 */
#include "game/activities/RankRow.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "services/web/WebQueryAnswer.h"

std::string ScaleRankValue(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    long long raw = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) raw = 0;
    // The page's hundredths, in single precision as the ranking has always shown them: 12345 gives 123 and
    // 12350 gives 124.
    const float scaled = std::floor(static_cast<float>(raw) * 0.01f + 0.5f);
    // Compared as doubles because 99999999 as a float rounds up to 100000000, and a scaled value
    // of exactly that would slip past the limit.
    std::int64_t value = static_cast<double>(scaled) > static_cast<double>(RankRow::kMaxScaledValue)
                             ? RankRow::kMaxScaledValue
                             : static_cast<std::int64_t>(scaled);
    return std::to_string(value);
}

RankRow ReadRankRow(const WebQueryRow& row, bool scale) {
    RankRow out;
    if (row.Has("char_oid"))
        out.characterId = row.GetInt("char_oid");
    else if (row.Has("owner_oid"))
        out.characterId = row.GetInt("owner_oid");
    out.name = row.Get("name");
    out.raceId = row.GetInt("race_id");
    out.clanName = row.Get("clan_name");
    // Without a value the text stays empty, whereas scaling an empty text would show 0.
    if (row.Has("rank_val")) out.value = scale ? ScaleRankValue(row.Get("rank_val")) : row.Get("rank_val");
    return out;
}

void ReadRankRows(const WebQueryAnswer& answer, bool scale, std::vector<RankRow>& out) {
    for (const WebQueryRow& row : answer.Rows()) out.push_back(ReadRankRow(row, scale));
}
