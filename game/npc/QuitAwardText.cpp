/*
 * Builds both award texts as rich markup appended to the caller's string, so text already there
 * stays. Each builder writes a heading paragraph and then the awards, taking the value texts from
 * AppendValueTexts. The first-quit text puts the prize icons before the values inside one
 * paragraph. The common text puts the values first and gives later prize rows paragraphs of their
 * own. A null record leaves the string untouched.
 */
#include "game/npc/QuitAwardText.h"

#include "datalayer/GuideTemplate.h"
#include "game/npc/MissionAwardWriters.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/RichMarkup.h"
#include "services/text/FormatText.h"

namespace {

constexpr std::uint32_t kCaptionColour = 0xFFFFE03Du;
constexpr std::uint32_t kFirstQuitColour = 0xFFE81320u;
constexpr std::uint32_t kCommonQuitColour = 0xFF38FF45u;

// The currency, experience, title, reputation and honour texts both quit awards share.
void AppendValueTexts(const GuideTemplate& r, std::string& out) {
    // The order of this table is the order in the text. Amounts of zero are left out below.
    const struct {
        const char* key;
        std::int64_t amount;
    } currencies[] = {{"IDS_CURRENCY_GOLD", r.gold},
                      {"IDS_CURRENCY_GOLDTICKET", r.goldTicket},
                      {"IDS_CURRENCY_SILVER", r.silver},
                      {"IDS_CURRENCY_SILVERTICKET", r.silverTicket}};
    for (const auto& c : currencies)
        if (c.amount != 0) out += MakeCurrencyText(c.key, c.amount);
    // Experience is computed by evaluating the record's formula, with any non-zero formulaSwitch
    // passed as true, while honour further down is taken as a plain number.
    AppendAwardCountText(EvaluateAwardFormula(r.experience, r.formulaSwitch != 0),
                         MissionKeyText("IDS_DLG_MISSION_EXP"), out);
    AppendTitleAwardText(r.title, out);
    AppendReputationAwardText(r.reputationId, r.reputationAmount, out);
    AppendAwardCountText(r.honour, MissionKeyText("IDS_DLG_MISSION_HONOR"), out);
}

} // namespace

void BuildFirstQuitAwardText(const GuideTemplate* r, std::string& out) {
    if (!r) return;
    out += RichMarkup_Open(2) + MissionString(r->promptText, kCaptionColour, MissionStyle::kFontPlain) +
           RichMarkup_Close(2);
    out += RichMarkup_Open(2);
    out += MissionString(MissionKeyText("IDS_First_QUIT_AWARD"), kFirstQuitColour, MissionStyle::kFontPlain);
    // Rows are numbered from 1, so the upper bound is inclusive. Empty rows are passed on too,
    // unlike in the common text.
    for (int row = 1; row <= GuideTemplate::kPrizeCount; ++row)
        AppendAwardIcon(r->PrizeItemId(row), r->PrizeCount(row), row, out);
    AppendValueTexts(*r, out);
    out += RichMarkup_Close(2);
}

void BuildCommonQuitAwardText(const GuideTemplate* r, std::string& out) {
    if (!r) return;
    std::string heading;
    // Pads the name with blanks on the right to 40 bytes, so a 10-byte name gets 30 blanks. A
    // longer name is not shortened by this format.
    FormatTextA(heading, "%-40s", r->name.c_str());
    // The limit applies to the padded name alone. The award caption is added afterwards, so a long
    // name cannot push it out.
    heading = CutToBuffer(heading, 512) + MissionKeyText("IDS_COMMON_QUIT_AWARD");
    out += RichMarkup_Open(2) + MissionString(heading, kCommonQuitColour, MissionStyle::kFontQuitHeading) +
           RichMarkup_Close(2);
    out += RichMarkup_Open(2);
    AppendValueTexts(*r, out);
    // Row 1 continues the value paragraph; every later row has a paragraph of its own, so the value
    // paragraph is closed before the first later row even when row 1 is empty.
    bool open = true;
    for (int row = 1; row <= GuideTemplate::kPrizeCount; ++row) {
        const std::int32_t award = r->PrizeItemId(row);
        const std::int32_t image = r->PrizeImage(row);
        // A row is empty only when it has neither an item nor an image; one of the two is enough
        // to write it.
        if (award == 0 && image == 0) continue;
        if (row > 1) {
            // With rows 2 and 3 filled, row 2 closes the value paragraph, and row 3 finds it
            // closed and only opens its own.
            if (open) out += RichMarkup_Close(2);
            out += RichMarkup_Open(2);
        }
        AppendBlanks(4, out);
        AppendAwardIcon(award, r->PrizeCount(row), row, out);
        AppendBlanks(4, out);
        AppendAwardItemName(award, out);
        AppendBlanks(4, out);
        AppendImage(image, out);
        out += RichMarkup_Close(2);
        open = false;
    }
    // Still open only when no prize row was written.
    if (open) out += RichMarkup_Close(2);
}
