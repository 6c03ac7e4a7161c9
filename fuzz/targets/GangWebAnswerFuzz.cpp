// The gang and clan web answers: the input as the body of an answer, read as the gang inquiry's page, the
// clan quick join's page and the guild battle's opponent list.
#include <cstdint>
#include <string>

#include "services/web/ClanRow.h"
#include "services/web/GangInquireRow.h"
#include "services/web/GuildChoiceRow.h"
#include "services/web/WebQueryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryAnswer answer;
    if (!answer.Parse(body)) return 0;
    std::size_t seen = 0;
    for (const GangInquireRow& row : ReadGangInquireRows(answer)) seen += row.name.size() + row.demesneName.size();
    const GangInquireTotals totals = ReadGangInquireTotals(answer);
    for (const ClanRow& row : ReadClanRows(answer)) seen += row.clanName.size() + row.leaderName.size();
    const ClanPages pages = ReadClanPages(answer);
    for (const GuildChoiceRow& row : ReadGuildChoiceRows(answer)) seen += row.name.size();
    (void)totals;
    (void)pages;
    (void)seen;
    return 0;
}
