/*
 * Maps a parsed web answer onto gang rows and list totals; the two are read independently, so the
 * totals need not match the number of rows returned.
 */
#include "services/web/GangInquireRow.h"

#include "services/web/WebAnswerInt.h"
#include "services/web/WebQueryAnswer.h"

std::vector<GangInquireRow> ReadGangInquireRows(const WebQueryAnswer& answer) {
    std::vector<GangInquireRow> rows;
    for (const WebQueryRow& row : answer.Rows()) {
        GangInquireRow r;
        // An id with trailing text, such as 12x, still counts and reads as 12; one that is missing
        // or does not start as a number drops the row.
        if (!ReadWebAnswerInt(row, "guild_id", r.guildId)) continue;
        r.level = WebAnswerIntOr(row, "level", 0);
        r.memberCount = WebAnswerIntOr(row, "man_num", 0);
        r.name = row.Get("name");
        r.leaderName = row.Get("leader_name");
        r.demesneName = row.Get("demesne_name");
        rows.push_back(std::move(r));
    }
    return rows;
}

GangInquireTotals ReadGangInquireTotals(const WebQueryAnswer& answer) {
    const WebQueryRow& query = answer.QueryAttributes();
    GangInquireTotals totals;
    totals.amount = WebAnswerIntOr(query, "amount", 0);
    totals.count = WebAnswerIntOr(query, "count", 0);
    totals.page = WebAnswerIntOr(query, "page", 0);
    totals.limit = WebAnswerIntOr(query, "limit", 0);
    return totals;
}
