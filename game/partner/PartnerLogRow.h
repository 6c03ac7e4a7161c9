// One entry of the partner operation log, read from a "row" of the log page's answer: who acted, when, the
// operation and its parameters. The name keeps at most 35 bytes and the parameters 1199, both cut on a
// UTF-8 character boundary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebQueryAnswer;
class WebQueryRow;

struct PartnerLogRow {
    static constexpr std::size_t kNameBytes = 35;
    static constexpr std::size_t kParamBytes = 1199;
    enum Type { kRefineOperation = 4, kGoodsTaken = 6, kPartnerOperation = 100 };

    std::int32_t characterId = 0;
    std::int32_t time = 0; // seconds since 1970
    std::string name;      // UTF-8
    std::int32_t type = 0;
    std::string params;

    static PartnerLogRow FromRow(const WebQueryRow& row);
    static std::vector<PartnerLogRow> FromAnswer(const WebQueryAnswer& answer);
    // The longest prefix of at most `limit` bytes that does not end inside a UTF-8 character.
    static std::string CutUtf8(const std::string& text, std::size_t limit);
};
