/*
 * Builds a numbered list of gangs from a parsed web answer.
 */
#include "services/web/GuildChoiceRow.h"

#include "services/web/WebAnswerInt.h"
#include "services/web/WebQueryAnswer.h"

std::vector<GuildChoiceRow> ReadGuildChoiceRows(const WebQueryAnswer& answer) {
    std::vector<GuildChoiceRow> rows;
    for (const WebQueryRow& row : answer.Rows()) {
        GuildChoiceRow r;
        if (!ReadWebAnswerInt(row, "guild_id", r.guildId)) continue;
        r.level = WebAnswerIntOr(row, "level", 0);
        // Counts the rows already accepted, so a skipped row leaves no gap: of three rows with the
        // second refused, the others get 1 and 2.
        r.order = static_cast<std::int32_t>(rows.size()) + 1;
        r.name = row.Get("name");
        rows.push_back(std::move(r));
    }
    return rows;
}
