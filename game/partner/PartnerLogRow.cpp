/*
 * Turns the log page's answer into entries, one per row and in the answer's order, reading columns
 * by name and limiting the two texts in bytes.
 */
#include "game/partner/PartnerLogRow.h"

#include "services/web/WebQueryAnswer.h"

std::string PartnerLogRow::CutUtf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Looks at the first byte that would be dropped. With limit 35 and a three-byte character at
    // bytes 34 to 36, it steps back to 34 and keeps 34 bytes.
    std::size_t end = limit;
    // Step back over continuation bytes to the lead byte of the character the limit cuts.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

PartnerLogRow PartnerLogRow::FromRow(const WebQueryRow& row) {
    PartnerLogRow r;
    r.characterId = row.GetInt("char_oid");
    r.time = row.GetInt("time");
    r.name = CutUtf8(row.Get("char_name"), kNameBytes);
    r.type = row.GetInt("op_type");
    r.params = CutUtf8(row.Get("params"), kParamBytes);
    return r;
}

std::vector<PartnerLogRow> PartnerLogRow::FromAnswer(const WebQueryAnswer& answer) {
    std::vector<PartnerLogRow> rows;
    rows.reserve(answer.Rows().size());
    for (const WebQueryRow& row : answer.Rows()) rows.push_back(FromRow(row));
    return rows;
}
