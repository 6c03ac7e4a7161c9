// Ranking page answers: the input as the body of the definitions page and of a rows page, read into
// ranking definitions (with their group table) and ranked rows, scaled and not. Whatever the bytes, every
// definition names a group of the table, and a scaled value is a whole number no greater than the cap.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/activities/RankDefinition.h"
#include "game/activities/RankGroupTable.h"
#include "game/activities/RankRow.h"
#include "services/web/WebQueryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryAnswer answer;
    if (!answer.Parse(body)) return 0;
    RankGroupTable groups;
    std::vector<RankDefinition> definitions;
    ReadRankDefinitions(answer, groups, definitions);
    for (const RankDefinition& d : definitions) {
        if (d.groupId < 0 || static_cast<std::size_t>(d.groupId) >= groups.Texts().size()) std::abort();
        for (int period = -1; period <= RankDefinition::kPeriods; ++period) {
            (void)d.PagePath(period).size();
            (void)d.RewardDescription(period).size();
        }
    }
    for (bool scale : {false, true}) {
        std::vector<RankRow> rows;
        ReadRankRows(answer, scale, rows);
        if (!scale) continue;
        for (const RankRow& row : rows) {
            if (row.value.empty()) continue;
            char* end = nullptr;
            const long long value = std::strtoll(row.value.c_str(), &end, 10);
            if (*end != '\0' || value > RankRow::kMaxScaledValue) std::abort();
        }
    }
    return 0;
}
