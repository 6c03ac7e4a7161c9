// One ranked character of a ranking page: its id, name, clan, value text and race. Pages of rank type 4
// carry their values in hundredths, which the client shows as whole numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebQueryAnswer;
class WebQueryRow;

struct RankRow {
    static constexpr std::int64_t kMaxScaledValue = 99999999;

    std::int32_t characterId = 0;
    std::string name;     // UTF-8
    std::string clanName; // UTF-8
    std::string value;
    std::int32_t raceId = 0;
};

// "char_oid" (else "owner_oid", else 0), "name", "clan_name", "race_id" and "rank_val"; with `scale` a
// value present is shown in hundredths (ScaleRankValue).
RankRow ReadRankRow(const WebQueryRow& row, bool scale);
// Appends the rows of the answer in their order.
void ReadRankRows(const WebQueryAnswer& answer, bool scale, std::vector<RankRow>& out);
// The value text read as a signed 64-bit decimal, taken times 0.01 in single precision, rounded half up and
// limited to kMaxScaledValue, in decimal. A text without digits counts as 0.
std::string ScaleRankValue(const std::string& text);
