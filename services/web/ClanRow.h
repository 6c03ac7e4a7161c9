// The clans with free places of the operator's page "/clandataquery.php": one row per "row" element with
// an integer "clan_id", and the answer's page and page count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebQueryAnswer;

struct ClanRow {
    std::int32_t clanId = 0;
    std::int32_t memberCount = 0;
    std::int32_t level = 0;
    std::string guildName;  // UTF-8
    std::string clanName;   // UTF-8
    std::string leaderName; // UTF-8
};

struct ClanPages {
    std::int32_t page = 0;   // the page the answer holds, from 0
    std::int32_t amount = 0; // the number of pages
};

// In answer order; rows without a readable "clan_id" are skipped, a missing "level" or "man_num" reads 0
// and a missing text empty.
std::vector<ClanRow> ReadClanRows(const WebQueryAnswer& answer);
// "page" and "amount" of the "query" element, each 0 when missing.
ClanPages ReadClanPages(const WebQueryAnswer& answer);
