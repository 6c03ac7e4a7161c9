// The gang list of the operator's page "/guilddataquery.php" as the gang inquiry shows it: one row per
// "row" element that carries an integer "guild_id", and the four totals of the "query" element.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebQueryAnswer;

struct GangInquireRow {
    std::int32_t guildId = 0;
    std::string name;       // UTF-8
    std::string leaderName; // UTF-8
    std::int32_t level = 0;
    std::int32_t unused = 0; // a field of the row that nothing fills or reads
    std::int32_t memberCount = 0;
    std::string demesneName; // UTF-8; empty: none
};

struct GangInquireTotals {
    std::int32_t amount = 0;
    std::int32_t count = 0;
    std::int32_t page = 0; // from 0
    std::int32_t limit = 0; // rows per page
};

// In answer order; rows without a readable "guild_id" are skipped, a missing "level" or "man_num" reads 0
// and a missing text empty.
std::vector<GangInquireRow> ReadGangInquireRows(const WebQueryAnswer& answer);
// "amount", "count", "page" and "limit" of the "query" element, each 0 when missing.
GangInquireTotals ReadGangInquireTotals(const WebQueryAnswer& answer);
