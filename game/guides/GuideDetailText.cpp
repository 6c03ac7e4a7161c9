/*
 * Turns a guide template into rich-text markup. The builders collect paragraphs (element 2) in a
 * plain string and wrap the finished body once in element 1. AppendGuideValueLines adds its lines
 * without that wrapper, so BuildGuidePrizeText can place them behind the icons in the same body. A
 * null template gives an empty string, except in the row builder, which still wraps the text it
 * was handed.
 */
#include "game/guides/GuideDetailText.h"

#include "datalayer/GuideTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/npc/MissionAwardWriters.h"
#include "game/npc/MissionDocuments.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/RichMarkup.h"

namespace {

constexpr int kCheckPointKind = 1;

std::string Content(const std::string& body) {
    return RichMarkup_Open(1) + body + RichMarkup_Close(1);
}

std::string Paragraph(const std::string& body) {
    return RichMarkup_Open(2) + body + RichMarkup_Close(2);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not scanned again. `from`
    // must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string BuildGuideDescriptionText(const GuideTemplate* guide) {
    return guide ? Content(guide->description) : std::string();
}

void AppendGuideValueLines(const GuideTemplate* g, std::string& out) {
    if (!g) return;
    const struct {
        const char* key;
        std::int32_t amount;
    } currencies[] = {{"IDS_CURRENCY_GOLD", g->gold},
                      {"IDS_CURRENCY_GOLDTICKET", g->goldTicket},
                      {"IDS_CURRENCY_SILVER", g->silver},
                      {"IDS_CURRENCY_SILVERTICKET", g->silverTicket}};
    // Only a zero amount is left out; a negative one still gets its line.
    for (const auto& c : currencies)
        if (c.amount != 0) out += Paragraph(MakeCurrencyText(c.key, c.amount));
    AppendAwardCountLine(EvaluateAwardFormula(g->experience, g->formulaSwitch != 0),
                         MissionKeyText("IDS_DLG_MISSION_EXP"), out);
    AppendTitleAwardLine(g->title, out);
    AppendReputationAwardLine(g->reputationId, g->reputationAmount, out);
    AppendAwardCountLine(g->honour, MissionKeyText("IDS_DLG_MISSION_HONOR"), out);
}

std::string BuildGuidePrizeText(const GuideTemplate* g) {
    if (!g) return std::string();
    std::string icons;
    for (int row = 1; row <= GuideTemplate::kPrizeCount; ++row)
        AppendAwardIcon(g->PrizeItemId(row), g->PrizeCount(row), row, icons);
    // The icon paragraph is written even when no icon was added, so the value lines come second in
    // either case.
    std::string body = Paragraph(icons);
    AppendGuideValueLines(g, body);
    return Content(body);
}

std::string BuildGuidePrizeRowText(const GuideTemplate* g, int row, const std::string& before) {
    // `before` ends up inside the wrapper, so pass it without one of its own.
    if (!g || g->PrizeItemId(row) == 0) return Content(before);
    std::string icon;
    AppendAwardIcon(g->PrizeItemId(row), g->PrizeCount(row), row, icon);
    return Content(before + Paragraph(icon));
}

std::string BuildGuideCheckPointText(const GuideTemplate* g, const std::int32_t states[4], int first, int last) {
    if (!g) return std::string();
    std::string body;
    // `last` is capped but `first` is not, and it must be at least 1 because states[point - 1] is
    // read. With four check points, 2 to 9 shows points 2 to 4 with states[1] to states[3].
    for (int point = first; point <= last && point <= GuideTemplate::kCheckPointCount; ++point) {
        const std::string& text = g->CheckPointText(point);
        if (text.empty()) continue;
        AppendConditionLine(kCheckPointKind, text, 0, 0, 0, states[point - 1], 0, body);
    }
    std::string out = Content(body);
    // Runs on the finished document, so "&lt;b&gt;" in it ends as "<b>" whichever step wrote it.
    ReplaceAll(out, "&lt;", "<");
    ReplaceAll(out, "&gt;", ">");
    return out;
}
