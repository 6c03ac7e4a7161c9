/*
 * Turns a parsed web answer into typed clan rows and page figures, leaving the integer helpers to
 * decide what counts as a number.
 */
#include "services/web/ClanRow.h"

#include "services/web/WebAnswerInt.h"
#include "services/web/WebQueryAnswer.h"

std::vector<ClanRow> ReadClanRows(const WebQueryAnswer& answer) {
    std::vector<ClanRow> rows;
    for (const WebQueryRow& row : answer.Rows()) {
        ClanRow r;
        // Only the id is required. Skipping happens before push_back, so the result can be shorter
        // than the answer's row list.
        if (!ReadWebAnswerInt(row, "clan_id", r.clanId)) continue;
        r.level = WebAnswerIntOr(row, "level", 0);
        r.memberCount = WebAnswerIntOr(row, "man_num", 0);
        r.clanName = row.Get("name");
        r.guildName = row.Get("guild_name");
        r.leaderName = row.Get("leader_name");
        rows.push_back(std::move(r));
    }
    return rows;
}

ClanPages ReadClanPages(const WebQueryAnswer& answer) {
    const WebQueryRow& query = answer.QueryAttributes();
    ClanPages pages;
    pages.page = WebAnswerIntOr(query, "page", 0);
    pages.amount = WebAnswerIntOr(query, "amount", 0);
    return pages;
}
