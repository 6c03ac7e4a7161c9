/*
 * Builds the award part of a mission text as rich markup, appended to the caller's string.
 * AppendMissionAwards and AppendKindAwards first scan the record to decide on a heading, then call
 * the small writers in display order. The writers leave out an absent award themselves, so they
 * can be called untested; AppendFundsAwardLine is the exception. Names ending in Text or Icon give
 * fragments for use inside a paragraph, while names ending in Line produce a whole paragraph.
 * Names of items, titles and reputations come from g_pDataTemplate, and while it is null those
 * parts are left out.
 */
#include "game/npc/MissionAwardWriters.h"

#include "datalayer/AwardRecord.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/MissionKindTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/ReputationTemplate.h"
#include "datalayer/TitleTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"
#include "services/text/FormatText.h"

namespace {

constexpr int kFixedIcon = 0;
constexpr int kOptionalIcon = 1;
constexpr int kPlainIcon = 2;
// Optional icons are numbered from here: index 0 becomes id 11 and index 3 becomes id 14, clear of
// the fixed slots 1 to 6.
constexpr int kOptionalIconBase = 11;
// Indexed by the position of the money award, not sorted by image number. The kMoneyAwardCount of
// both template types must not exceed 4, or the loops would read past the end.
constexpr std::int32_t kMoneyImages[4] = {1000098, 1000100, 1000099, 1000101};
constexpr std::int32_t kExperienceImage = 1000488;
constexpr std::int32_t kImageValueImage = 1000490;
constexpr std::int32_t kImageValue2Image = 1000487;
constexpr std::int32_t kReputationImage = 1000489;
constexpr int kExperienceStyle = 1244;
constexpr int kImageValueStyle = 1243;
constexpr int kImageValue2Style = 1282;

std::string Paragraph(const std::string& body) {
    // Opening and closing must pass the same number, or the paragraph would not be closed by its
    // own kind.
    return RichMarkup_Open(2) + body + RichMarkup_Close(2);
}

std::string Icon(int id, int type, std::int32_t item, std::int32_t count) {
    std::string out;
    RichMarkup_Icon(out, 0, id, type, item, count);
    return out;
}

std::string MoneyText(std::int64_t amount) {
    CHUDString money;
    FormatMoney(money, amount, false, static_cast<CurrencyType>(0));
    return hints::Utf8(money);
}

std::string CountText(std::int32_t value, const std::string& label) {
    std::string line;
    // Label "Sin" with value 25 gives " Sin:25". The cut with 512 is applied to the plain text
    // before colouring, so it cannot split the markup added around it.
    FormatTextA(line, " %s:%d", label.c_str(), value);
    return MakeMissionColouredText(CutToBuffer(line, 512), MissionStyle::kAwardLabel);
}

std::string AwardHeading() {
    return Paragraph(MissionString(MissionKeyText("IDS_DLG_MISSION_AWARD"), MissionStyleColour(MissionStyle::kHeading),
                                   MissionStyle::kFontHeading));
}

// The item award rows: a labelled paragraph and a paragraph of icons in slots 1..6.
template <typename Record>
void AppendItemAwards(const Record& r, std::string& out) {
    // Works for a record with AwardItemId and AwardItemCount. The 6 is fixed here, so both must
    // accept indices 0 to 5. Without a filled row neither the label nor the icon paragraph is
    // written.
    bool any = false;
    for (int i = 0; i < 6; ++i) any = any || r.AwardItemId(i) != 0;
    if (!any) return;
    const std::string blank = MakeMissionColouredText(" ", MissionStyle::kAwardLabel);
    out += Paragraph(blank + MissionString(MissionKeyText("IDS_DLG_MISSION_ITEM_AWARD"),
                                           MissionStyleColour(MissionStyle::kAwardLabel), MissionStyle::kFontColoured));
    std::string icons = blank;
    // The slot follows the row and not the number of icons written: with rows 0 and 2 filled, the
    // slots are 1 and 3.
    for (int i = 0; i < 6; ++i) AppendAwardIcon(r.AwardItemId(i), r.AwardItemCount(i), i + 1, icons);
    out += Paragraph(icons);
}

} // namespace

void AppendAwardIcon(std::int32_t item, std::int32_t count, int slot, std::string& out) {
    // Item 0 marks an empty row; the count is not tested, so an item with count 0 still gets its
    // icon.
    if (item != 0) out += Icon(slot, kFixedIcon, item, count);
}

// Takes a zero-based index and adds the base itself, where AppendAwardIcon expects a finished slot
// number.
void AppendOptionalAwardIcon(std::int32_t item, std::int32_t count, int index, std::string& out) {
    if (item != 0) out += Icon(index + kOptionalIconBase, kOptionalIcon, item, count);
}

void AppendPlainIcon(std::int32_t item, std::int32_t count, int id, std::string& out) {
    if (item != 0) out += Icon(id, kPlainIcon, item, count);
}

void AppendImage(std::int32_t imageId, std::string& out) {
    // Image 0 means no picture; a line being built then goes on with its text alone.
    if (imageId == 0) return;
    std::string image;
    RichMarkup_Image(image, 0, imageId, -1, -1);
    out += image;
}

void AppendBlanks(int n, std::string& out) {
    // A negative n would turn into a huge length in the cast below.
    if (n <= 0) return;
    out += MissionString(std::string(static_cast<std::size_t>(n), ' '), 0xFFFFFFFFu, MissionStyle::kFontPlain);
}

void AppendAwardItemName(std::int32_t awardId, std::string& out) {
    if (!g_pDataTemplate || awardId == 0) return;
    // Two lookups in a row: the award id gives an award record, whose itemTemplateId gives the
    // item. A miss at either step writes nothing.
    const AwardRecord* award = g_pDataTemplate->GetAwardItemTemplate(awardId);
    const ItemTemplate* item = award ? g_pDataTemplate->GetItemTemplate(award->itemTemplateId) : nullptr;
    if (!item) return;
    std::wstring name = hints::Wide(item->name);
    // The name is placed inside markup, so its special characters have to be escaped first.
    // XmlEscape is applied to wide text, hence the conversion there and back.
    XmlEscape(name);
    out += MissionString(hints::Utf8(name), 0xFFFFFFFFu, MissionStyle::kFontPlain);
}

void AppendConditionStateTag(int state, std::string& out) {
    // Only 1 and 2 have a tag. Other states, running (0) among them, add nothing, and
    // AppendConditionStateString relies on that to skip its text.
    if (state == 1)
        out += "[" + MissionKeyText("IDS_DLG_MISSION_COMPLETE") + "]";
    else if (state == 2)
        out += "[" + MissionKeyText("IDS_DLG_MISSION_FAILED") + "]";
}

void AppendConditionStateString(int state, std::uint32_t colour, int fontStyle, std::string& out) {
    // Collected in a string of its own, because out may already hold text and could not show
    // whether a tag was written.
    std::string tag;
    AppendConditionStateTag(state, tag);
    if (tag.empty()) return;
    std::wstring text = hints::Wide(tag);
    XmlEscape(text);
    out += MissionString(hints::Utf8(text), colour, fontStyle);
}

void AppendAwardCountText(std::int32_t value, const std::string& label, std::string& out) {
    // Only 0 means no award; a negative value is written with its sign.
    if (value != 0) out += CountText(value, label);
}

void AppendAwardCountLine(std::int32_t value, const std::string& label, std::string& out) {
    if (value != 0) out += Paragraph(CountText(value, label));
}

void AppendFormulaCountLine(std::string& out, const char* labelKey, std::int32_t value, bool formula) {
    if (value == 0) return;
    // The evaluated value is shown, but only the stored one was tested, so a formula that comes
    // out at 0 still gets its line.
    out += Paragraph(CountText(EvaluateAwardFormula(value, formula), MissionKeyText(labelKey)));
}

void AppendFundsAwardLine(std::string& out, const char* labelKey, std::int32_t value, bool formula) {
    // The 32-bit result is read as unsigned before it widens to 64 bits, so an amount of
    // 3000000000 is shown as such and not as a negative number.
    const std::uint32_t amount = static_cast<std::uint32_t>(EvaluateAwardFormula(value, formula));
    out += Paragraph(MakeLabelValueText(MissionKeyText(labelKey), MoneyText(amount)));
}

void AppendClanBoomLine(std::int32_t value, std::string& out) {
    // Stricter than the plain counts, which test for 0 only: here 1 is written, while 0 and -1 are
    // not.
    if (value >= 1) out += Paragraph(CountText(value, MissionKeyText("IDS_DLG_MISSION_CLANBOOM")));
}

void AppendGuildBoomLine(std::int32_t value, std::string& out) {
    if (value >= 1) out += Paragraph(CountText(value, MissionKeyText("IDS_DLG_MISSION_GUILDBOOM")));
}

void AppendTitleAwardText(std::int32_t titleId, std::string& out) {
    // Negative ids mean no title, whereas id 0 is looked up like any other. An id without a
    // template writes nothing.
    const TitleTemplate* title = titleId >= 0 && g_pDataTemplate ? g_pDataTemplate->GetTitleTemplate(titleId) : nullptr;
    if (!title) return;
    std::string label;
    FormatTextA(label, " %s:", MissionKeyText("IDS_DLG_MISSION_TITLE").c_str());
    out += MakeMissionColouredText(CutToBuffer(label, 512), MissionStyle::kAwardLabel);
    // The name is appended after the cut, so a long label cannot shorten it, and it takes the
    // colour for its displayValue instead of the label's.
    out += MissionString(title->name, ItemQualityColor(title->displayValue), MissionStyle::kFontColoured);
}

void AppendTitleAwardLine(std::int32_t titleId, std::string& out) {
    std::string text;
    AppendTitleAwardText(titleId, text);
    // An unknown title leaves text empty; the test avoids writing an empty paragraph.
    if (!text.empty()) out += Paragraph(text);
}

void AppendReputationAwardText(std::int32_t reputationId, std::int32_t amount, std::string& out) {
    const ReputationTemplate* reputation =
        g_pDataTemplate && reputationId != 0 ? g_pDataTemplate->GetReputationTemplate(reputationId) : nullptr;
    if (!reputation) return;
    std::string line;
    // Label "Reward", name "Guard" and amount 50 give " Reward:Guard(+50)".
    FormatTextA(line, " %s:%s(+%d)", MissionKeyText("IDS_DLG_MISSION_REWARD").c_str(), reputation->name.c_str(),
                amount);
    out += MakeMissionColouredText(CutToBuffer(line, 512), MissionStyle::kAwardLabel);
}

void AppendReputationAwardLine(std::int32_t reputationId, std::int32_t amount, std::string& out) {
    std::string text;
    AppendReputationAwardText(reputationId, amount, text);
    if (!text.empty()) out += Paragraph(text);
}

void AppendReputationIconLine(std::string& out, std::int32_t reputationId, std::int32_t amount) {
    // An amount of 0 also suppresses this line, while AppendReputationAwardText would still write
    // it.
    if (reputationId == 0 || amount == 0 || !g_pDataTemplate) return;
    const ReputationTemplate* reputation = g_pDataTemplate->GetReputationTemplate(reputationId);
    if (!reputation) return;
    std::string value, line;
    FormatTextA(value, "%s(+%d)", reputation->name.c_str(), amount);
    // Name and amount are cut before the prefix is added, then the whole line once more; "Guard"
    // with 50 gives " : Guard(+50)".
    FormatTextA(line, " : %s", CutToBuffer(value, 256).c_str());
    std::string body;
    AppendImage(kReputationImage, body);
    body += MakeMissionColouredText(CutToBuffer(line, 512), MissionStyle::kReputation);
    out += Paragraph(body);
}

void AppendImageValueLine(std::string& out, std::int32_t value, std::int32_t imageId, int colourStyle, bool formula) {
    if (value == 0) return;
    // The zero test is on the stored value; a formula is evaluated after it.
    const std::int32_t shown = EvaluateAwardFormula(value, formula);
    std::string body;
    AppendImage(imageId, body);
    body += MakeMissionColouredText(" : " + std::to_string(shown), colourStyle);
    out += Paragraph(body);
}

void AppendMoneyAwardLine(std::string& out, std::int32_t value, std::int32_t imageId, bool formula) {
    // Same rule as in AppendImageValueLine: the stored value decides whether there is a line, and
    // the evaluated one is shown, here formatted as money.
    if (value == 0) return;
    const std::uint32_t amount = static_cast<std::uint32_t>(EvaluateAwardFormula(value, formula));
    std::string body;
    AppendImage(imageId, body);
    body += MakeMissionColouredText(" : " + MoneyText(amount), MissionStyle::kMoney);
    out += Paragraph(body);
}

std::string MakeCurrencyText(const char* labelKey, std::int64_t amount) {
    // There is no zero test, so an amount of 0 also gives its label and text.
    return MakeLabelValueText(MissionKeyText(labelKey), MoneyText(amount));
}

void AppendMissionAwards(const MissionTemplate* m, std::string& out) {
    if (!m) return;
    bool any = m->guildBoom >= 0;
    for (int i = 0; i < MissionTemplate::kAwardItemCount; ++i)
        any = any || m->AwardItemId(i) != 0 || m->OptionalAwardId(i) != 0;
    for (int i = 0; i < MissionTemplate::kMoneyAwardCount; ++i) any = any || m->MoneyAward(i) != 0;
    for (std::int32_t v : {m->experienceAward, m->sinAward, m->titleAward, m->imageValueAward, m->cooperateAward,
                           m->campContribution, m->guildContribution, m->clanContribution, m->clanFunds,
                           m->guildFunds, m->clanBoom, m->imageValueAward2})
        any = any || v != 0;
    // The heading stands above the award lines, so the fields are scanned before the first of them
    // is written.
    if (any) out += AwardHeading();

    AppendItemAwards(*m, out);
    bool optional = false;
    // Tested apart from the fixed items, so the label for optional items appears only when at
    // least one of them is set.
    for (int i = 0; i < MissionTemplate::kAwardItemCount; ++i) optional = optional || m->OptionalAwardId(i) != 0;
    if (optional) {
        out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_ITEM_OPTIONAL_AWARD")));
        std::string icons = MakeMissionColouredText(" ", MissionStyle::kAwardLabel);
        for (int i = 0; i < MissionTemplate::kAwardItemCount; ++i)
            AppendOptionalAwardIcon(m->OptionalAwardId(i), m->OptionalAwardCount(i), i, icons);
        out += Paragraph(icons);
    }
    // Governs the money, the experience, both image values and the guild contribution; sin, camp,
    // clan contribution and cooperation are shown as stored.
    const bool formula = m->formulaSwitch != 0;
    for (int i = 0; i < MissionTemplate::kMoneyAwardCount; ++i)
        AppendMoneyAwardLine(out, m->MoneyAward(i), kMoneyImages[i], formula);
    AppendImageValueLine(out, m->experienceAward, kExperienceImage, kExperienceStyle, formula);
    AppendImageValueLine(out, m->imageValueAward2, kImageValue2Image, kImageValue2Style, formula);
    AppendAwardCountLine(m->sinAward, MissionKeyText("IDS_DLG_MISSION_SIN"), out);
    AppendReputationIconLine(out, m->reputationId, m->reputationAmount);
    AppendTitleAwardLine(m->titleAward, out);
    AppendAwardCountLine(m->campContribution, MissionKeyText("IDS_DLG_MISSION_CAMPCONT"), out);
    AppendFormulaCountLine(out, "IDS_DLG_MISSION_GUILDCONT", m->guildContribution, formula);
    AppendAwardCountLine(m->clanContribution, MissionKeyText("IDS_DLG_MISSION_CLANCONT"), out);
    // The two funds lines take their formula flag from switchFlags and not from formulaSwitch, so
    // one can be evaluated while the other is shown as stored.
    const bool fundsFormula = m->switchFlags == MissionTemplate::kSwitchFundsFormula;
    // AppendFundsAwardLine writes a line even for 0, so the test has to be made here.
    if (m->clanFunds != 0) AppendFundsAwardLine(out, "IDS_DLG_MISSION_CLANFUNDS", m->clanFunds, fundsFormula);
    if (m->guildFunds != 0) AppendFundsAwardLine(out, "IDS_DLG_MISSION_GUILDFUNDS", m->guildFunds, fundsFormula);
    AppendAwardCountLine(m->cooperateAward, MissionKeyText("IDS_DLG_MISSION_COOPERATE"), out);
    AppendImageValueLine(out, m->imageValueAward, kImageValueImage, kImageValueStyle, formula);
    AppendClanBoomLine(m->clanBoom, out);
    AppendGuildBoomLine(m->guildBoom, out);
}

void AppendKindAwards(const MissionKindTemplate* k, std::string& out) {
    if (!k) return;
    bool any = k->guildBoom >= 0;
    for (int i = 0; i < MissionKindTemplate::kAwardItemCount; ++i) any = any || k->AwardItemId(i) != 0;
    for (int i = 0; i < MissionKindTemplate::kMoneyAwardCount; ++i) any = any || k->MoneyAward(i) != 0;
    for (std::int32_t v : {k->experienceAward, k->imageValueAward, k->campContribution, k->guildContribution,
                           k->clanContribution, k->clanFunds, k->guildFunds, k->clanBoom})
        any = any || v != 0;
    if (any) out += AwardHeading();
    AppendItemAwards(*k, out);
    // For a kind the formula flag is fixed and not read from the record: money, experience and
    // image value are evaluated as formulas, while contributions and funds are shown as stored.
    for (int i = 0; i < MissionKindTemplate::kMoneyAwardCount; ++i)
        AppendMoneyAwardLine(out, k->MoneyAward(i), kMoneyImages[i], true);
    AppendImageValueLine(out, k->experienceAward, kExperienceImage, kExperienceStyle, true);
    AppendImageValueLine(out, k->imageValueAward, kImageValue2Image, kImageValue2Style, true);
    AppendReputationIconLine(out, k->reputationId, k->reputationAmount);
    AppendAwardCountLine(k->campContribution, MissionKeyText("IDS_DLG_MISSION_CAMPCONT"), out);
    AppendAwardCountLine(k->guildContribution, MissionKeyText("IDS_DLG_MISSION_GUILDCONT"), out);
    AppendAwardCountLine(k->clanContribution, MissionKeyText("IDS_DLG_MISSION_CLANCONT"), out);
    if (k->clanFunds != 0) AppendFundsAwardLine(out, "IDS_DLG_MISSION_CLANFUNDS", k->clanFunds, false);
    if (k->guildFunds != 0) AppendFundsAwardLine(out, "IDS_DLG_MISSION_GUILDFUNDS", k->guildFunds, false);
    // Both boom writers drop 0 and negative values themselves, so no test is needed here.
    AppendClanBoomLine(k->clanBoom, out);
    AppendGuildBoomLine(k->guildBoom, out);
}
