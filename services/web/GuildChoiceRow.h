// The gangs a guild battle may be declared on, from the operator's page "/guilddataquery.php": one row per
// "row" element with an integer "guild_id", numbered in answer order among those rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebQueryAnswer;

struct GuildChoiceRow {
    std::int32_t guildId = 0;
    std::int32_t level = 0; // 0 when the row has none
    std::int32_t order = 0; // 1 for the first accepted row
    std::string name;       // UTF-8
};

std::vector<GuildChoiceRow> ReadGuildChoiceRows(const WebQueryAnswer& answer);
