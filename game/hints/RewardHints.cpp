/*
 * Turns reward records, prices and the noble level into rich markup. Amounts and names are
 * formatted into localized texts first, each text becomes a coloured paragraph or string, and the
 * collected pieces are wrapped in a matching open and close tag. BuildRewardText appends to the
 * caller's string, BuildCurrencyHintText replaces it, and ShowNobleLabourHint goes on to make the
 * tooltip itself. Player balances and flags are read at call time, so a text shows the state at
 * the moment it was built.
 */
#include "game/hints/RewardHints.h"

#include "game/activities/TreasureOpenCount.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/RewardRecord.h"
#include "game/common/utlCurrency.h"
#include "game/hints/Hint.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"

namespace {

constexpr int kFontStyle = 10000;

std::string MoneyText(std::int64_t amount, CurrencyType type) {
    CHUDString text;
    FormatMoney(text, amount, false, type);
    return hints::Utf8(text);
}

// What the reward gives, as one text; empty for an unknown kind or item.
std::string RewardText(const RewardRecord& r) {
    using hints::FormatKeyA;
    switch (r.rewardKind) {
    case 1: {
        // A missing data table and an unknown item id both end in an empty text, so the name is
        // read only from a template that was found.
        const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(r.itemTemplateId) : nullptr;
        return item ? FormatKeyA("IDS_HINT_REWARD_ITEM", item->name, r.amount) : std::string();
    }
    case 2:
        return FormatKeyA("IDS_HINT_REWARD_EXP", r.amount);
    case 3:
    case 4:
    case 5:
    case 6:
        // Reward kinds 3 to 6 map to currency types 1 to 4: kind 3 is formatted as type 1, kind 6
        // as type 4.
        return MoneyText(r.amount, r.rewardKind - 2);
    case 7:
        return FormatKeyA("IDS_HINT_REWARD_HONOR", r.amount);
    case 8:
        return FormatKeyA("IDS_HINT_REWARD_CLAN", r.amount);
    case 9:
        return FormatKeyA("IDS_HINT_REWARD_CUILD", r.amount);
    case 10:
        return FormatKeyA("IDS_HINT_REWARD_CAMP", r.amount);
    default:
        return std::string();
    }
}

// The day or week line: one period, a range, or (P below Q) the reward text again.
std::string PeriodText(const RewardRecord& r, const std::string& reward, const char* oneKey, const char* rangeKey) {
    // With P = 3 and Q = 3 the single-period key gets 3; with P = 5 and Q = 2 the range key gets
    // 5, then 2.
    if (r.valueP == r.valueQ) return hints::FormatKeyA(oneKey, r.valueP, reward);
    if (r.valueP > r.valueQ) return hints::FormatKeyA(rangeKey, r.valueP, r.valueQ, reward);
    return reward;
}

} // namespace

int BuildRewardText(std::string& out, const RewardRecord* record) {
    if (!record) return 0;
    const RewardRecord& r = *record;
    const std::uint32_t normal = CHUDRes_Instance().GetColor(10000);
    const std::uint32_t color = normal ? normal : Hint::kWhite; // white when the resources lack the style
    RichTextBuilder builder;
    std::string paragraphs, line;
    // Makes one paragraph per text. The builder and the line string are reused, so this relies on
    // TakeParagraph replacing line and leaving the builder empty for the next text.
    auto add = [&](const std::string& text) {
        builder.AddText(text, color, kFontStyle);
        builder.TakeParagraph(line);
        paragraphs += line;
    };

    const std::string reward = RewardText(r);
    add(reward);
    switch (r.frequencyKind) {
    case 1: {
        add(hints::FormatKeyA("IDS_HINT_REWARD_COUNT", r.valueP, reward));
        const std::int32_t remain = TreasureOpenCount::GetRemainingCount(&r);
        // A remaining count of 1 or more is shown as a number; 0 or below switches to the fixed
        // text, which takes no number.
        add(remain >= 1 ? hints::FormatKeyA("IDS_HINT_REWARD_REMAIN", remain) : hints::KeyTextA("IDS_HINT_REWARD_HAVE"));
        break;
    }
    case 2:
        add(PeriodText(r, reward, "IDS_HINT_REWARD_DAYONE", "IDS_HINT_REWARD_DAYRANGE"));
        break;
    case 3:
        add(PeriodText(r, reward, "IDS_HINT_REWARD_WEEKONE", "IDS_HINT_REWARD_WEEKRANGE"));
        break;
    default:
        add(reward);
        break;
    }
    // A string can have a nonzero size and still start with a terminator; such a note counts as
    // empty and gets no paragraph.
    if (!r.note.empty() && r.note[0] != '\0') add(r.note);

    out += RichMarkup_Open(1);
    out += paragraphs;
    out += RichMarkup_Close(1);
    return 1;
}

std::string& BuildCurrencyHintText(std::string& out, std::int64_t amount, const char* key) {
    out.clear();
    if (amount <= 0 || !key) return out;
    const CurrencyBalance* balance = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyBalance() : nullptr;
    const std::uint8_t* flags = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyFlags() : nullptr;
    const bool silverEnough = balance && balance->silver >= amount;
    const bool ticketsEnough = balance && balance->silverTicket >= amount;
    const bool preferTickets = flags && flags[1] != 0;
    // The preferred currency is kept unless it falls short and the other one suffices. For a price
    // of 100 with 50 silver and 200 tickets and no ticket preference, tickets are chosen. When
    // neither suffices, the preferred one stays: tickets if the flag is set, silver otherwise.
    const bool tickets = preferTickets ? (ticketsEnough || !silverEnough) : !(silverEnough || !ticketsEnough);
    const std::string amountText = MoneyText(amount, tickets ? kCurrencySilverTicket : kCurrencySilver);

    std::string piece;
    out = RichMarkup_Open(3);
    RichMarkup_String(piece, 0, hints::KeyTextA(key), GetCurrencyTextColor(true), 10005);
    out += piece;
    // The amount gets the affordable colour when one of the two balances covers it alone; the
    // balances are not added together.
    RichMarkup_String(piece, 0, amountText, GetCurrencyTextColor(silverEnough || ticketsEnough), 10005);
    out += piece;
    out += RichMarkup_Close(3);
    return out;
}

RichTooltip* ShowNobleLabourHint(int nobleLevel) {
    if (nobleLevel < 0) return nullptr;
    RichTextBuilder builder;
    std::string paragraphs, line;
    // The three conditions split the levels without overlap, so one tier is marked: 0 and 1 fall
    // in the first, 2 in the second, 3 and above in the third.
    const struct {
        const char* key;
        bool mine;
    } tiers[] = {{"IDS_DLGLABORAGE_NOBLE1", nobleLevel <= 1},
                 {"IDS_DLGLABORAGE_NOBLE2", nobleLevel == 2},
                 {"IDS_DLGLABORAGE_NOBLE3", nobleLevel >= 3}};
    for (const auto& tier : tiers) {
        builder.AddText(hints::KeyTextA(tier.key), tier.mine ? Hint::kGreen : Hint::kWhite, kFontStyle);
        builder.TakeParagraph(line);
        paragraphs += line;
    }
    return MakeRichTooltip(RichMarkup_Open(1) + paragraphs + RichMarkup_Close(1));
}
