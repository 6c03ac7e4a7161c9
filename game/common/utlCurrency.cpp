/*
 * Answers three questions about the player's money and points: how much there is, whether it
 * covers an amount, and how an amount reads as text. Balances come from the currency manager
 * through Balance, points from the local player's record or the honor data, and a missing source
 * counts as not enough. Money amounts are 64-bit counts of wen, which the formatters split into
 * ding, liang and wen at 10000 and 100. CurrencyType and the costType of a CostRecord are separate
 * numberings that agree only from 1 to 4.
 */
#include "game/common/utlCurrency.h"

#include <array>

#include "game/common/DialogLinks.h"
#include "datalayer/CostRecord.h"
#include "datalayer/GameData.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CHonorSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace {

const char* CurrencyNameKey(CurrencyType type) {
    // The position is the currency's number, so the entries must stay in this order; 0 has a key
    // of its own, and numbers outside 0 to 11 give null.
    static const char* const kKeys[12] = {
        "IDS_CURRENCY_UNKNOW",       "IDS_CURRENCY_GOLD",  "IDS_CURRENCY_GOLDTICKET", "IDS_CURRENCY_SILVER",
        "IDS_CURRENCY_SILVERTICKET", "IDS_CURRENCY_GLORY", "IDS_CURRENCY_CAMP_C",     "IDS_CURRENCY_GUILD_C",
        "IDS_CURRENCY_FAMILY_C",     "IDS_CURRENCY_TOKEN", "IDS_CURRENCY_GAMEPOINT",  "IDS_CURRENCY_SCORE",
    };
    return type >= 0 && type <= 11 ? kKeys[type] : nullptr;
}

bool IsMoney(CurrencyType type) {
    // This is a range test, so the four coin and ticket types must stay consecutive.
    return type >= kCurrencyGold && type <= kCurrencySilverTicket;
}

const CurrencyBalance* Balance() {
    return g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyBalance() : nullptr;
}

const PlayerRecord* LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// The local character's attribute compared as signed, false without a record.
bool AttrAtLeast(int attribute, std::int64_t amount) {
    const PlayerRecord* player = LocalPlayer();
    return player && static_cast<std::int64_t>(player->Attr(attribute)) >= amount;
}

bool HonorAtLeast(std::int64_t amount) {
    return g_pHonorSpec && static_cast<std::int64_t>(g_pHonorSpec->GetHonorPoints()) >= amount;
}

const char* const kUnitKeyNames[3] = {"IDS_DLG_CURRENCY_UNIT_FROMAT_DING", "IDS_DLG_CURRENCY_UNIT_FROMAT_LIANG",
                                      "IDS_DLG_CURRENCY_UNIT_FROMAT_WEN"};

// One unit part: the unit's format with the count as a 64-bit argument, cut at 129 characters.
CHUDString UnitPart(const CHUDString& format, std::int64_t count) {
    CHUDString part;
    FormatTextW(part, format, count);
    if (part.size() > 129) part.resize(129);
    return part;
}

void AppendName(CHUDString& out, CurrencyType type) {
    // The test also keeps the null key of an unknown type away from GetHUDString.
    if (IsMoney(type)) out += GetHUDString(CurrencyNameKey(type));
}

} // namespace

// The factors are widened before multiplying, since 300000 ding are 3000000000 wen, more than a
// signed 32-bit number holds. 2 ding, 5 liang and 30 wen give 20530. The parts are not
// range-checked, so 150 wen count as 1 liang 50.
std::int64_t MoneyFromUnits(std::int32_t ding, std::int32_t liang, std::int32_t wen) {
    return static_cast<std::int64_t>(ding) * 10000 + static_cast<std::int64_t>(liang) * 100 + wen;
}

CHUDString GetCurrencyName(CurrencyType type) {
    const char* key = CurrencyNameKey(type);
    return key ? GetHUDString(key) : CHUDString();
}

const std::string& GetCurrencyNameAnsi(CurrencyType type) {
    // Built once, at the first call, from what the string table gives then. Only the four money
    // types, 10 and 11 are filled; the other types give an empty string. The returned reference
    // stays valid for later use.
    static const std::array<std::string, 12> names = [] {
        std::array<std::string, 12> n;
        for (CurrencyType t : {1, 2, 3, 4, 10, 11}) WideToString(GetHUDString(CurrencyNameKey(t)), n[t], true);
        return n;
    }();
    static const std::string empty;
    return type >= 0 && type <= 11 ? names[type] : empty;
}

int GetCurrencyIconStyle(CurrencyType type) {
    switch (type) {
        case kCurrencyGold:
            return 1140;
        case kCurrencyGoldTicket:
            return 1142;
        case kCurrencySilver:
            return 1141;
        case kCurrencySilverTicket:
            return 1143;
        case kCurrencyScore:
            return 1000442;
        default:
            return 0;
    }
}

std::uint32_t GetCurrencyTextColor(bool enough) {
    // A style the resources do not define answers with the default style, whose id differs.
    auto first = [](int id, std::uint32_t fallback) {
        const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(id);
        return style && style->id == id ? style->colors[0][0] : fallback;
    };
    // Both colors are looked up once, at the first call, and kept; a style changed later has no
    // effect on them.
    static const std::uint32_t enoughColor = first(10006, 0xFF261D15u);
    static const std::uint32_t shortColor = first(10113, 0xFFFF0000u);
    return enough ? enoughColor : shortColor;
}

// Missing balance data also reads as 0, so the result cannot tell it from an empty purse.
// HasEnoughGold tests the balance itself and then refuses even an amount of 0.
std::int64_t GetGold() {
    const CurrencyBalance* b = Balance();
    return b ? b->gold : 0;
}

std::int64_t GetGoldTicket() {
    const CurrencyBalance* b = Balance();
    return b ? b->goldTicket : 0;
}

std::int64_t GetSilver() {
    const CurrencyBalance* b = Balance();
    return b ? b->silver : 0;
}

std::int64_t GetSilverTicket() {
    const CurrencyBalance* b = Balance();
    return b ? b->silverTicket : 0;
}

bool HasEnoughGold(std::int64_t amount) {
    const CurrencyBalance* b = Balance();
    return b && b->gold >= amount;
}

bool HasEnoughGoldOrTicket(std::int64_t amount) {
    const CurrencyBalance* b = Balance();
    // One purse alone must cover the amount: 60 gold and 60 tickets do not pay 100.
    return b && (b->gold >= amount || b->goldTicket >= amount);
}

bool HasEnoughSilver(std::int64_t amount) {
    const CurrencyBalance* b = Balance();
    return b && b->silver >= amount;
}

bool HasEnoughSilverOrTicket(std::int64_t amount) {
    const CurrencyBalance* b = Balance();
    return b && (b->silver >= amount || b->silverTicket >= amount);
}

// A ticket type is also met by the matching coin, but a coin type is never met by tickets.
bool HasEnoughCurrency(CurrencyType type, std::int64_t amount) {
    switch (type) {
        case kCurrencyGold:
            return HasEnoughGold(amount);
        case kCurrencyGoldTicket:
            return HasEnoughGoldOrTicket(amount);
        case kCurrencySilver:
            return HasEnoughSilver(amount);
        case kCurrencySilverTicket:
            return HasEnoughSilverOrTicket(amount);
        case kCurrencyGlory:
            return HonorAtLeast(amount);
        case kCurrencyGuildContribution:
            return AttrAtLeast(52, amount);
        case kCurrencyFamilyContribution:
            return AttrAtLeast(51, amount);
        case kCurrencyToken:
            return g_pItemDAO && g_pItemDAO->FindItemByTemplate(2, 0, 0) != nullptr;
        case kCurrencyScore: {
            const PlayerRecord* player = LocalPlayer();
            return player && static_cast<std::int64_t>(player->AttrU(168)) >= amount;
        }
        // Camp contribution, game points and unknown types have no source here, so any amount is
        // refused.
        default:
            return false;
    }
}

int ChoosePaymentCurrency(std::int64_t amount, CurrencyType type, const CurrencyBalance& balances,
                          const std::uint8_t preferences[2]) {
    // Tries the preferred purse first and the other one second, and never adds them up. With
    // amount 100, 500 coins, 40 tickets and tickets preferred, the tickets fall short and the
    // coin's id is returned; 0 means that neither covers it.
    auto pick = [amount](bool preferTicket, std::int64_t coin, std::int64_t ticket, int coinId, int ticketId) {
        if (preferTicket) return ticket >= amount ? ticketId : coin >= amount ? coinId : 0;
        return coin >= amount ? coinId : ticket >= amount ? ticketId : 0;
    };
    // The results 1 to 4 are currency types. preferences[0] serves gold and preferences[1] silver;
    // the plain coin types ignore both.
    switch (type) {
        case kCurrencyGold:
            return balances.gold >= amount ? 1 : 0;
        case kCurrencyGoldTicket:
            return pick(preferences[0] != 0, balances.gold, balances.goldTicket, 1, 2);
        case kCurrencySilver:
            return balances.silver >= amount ? 3 : 0;
        case kCurrencySilverTicket:
            return pick(preferences[1] != 0, balances.silver, balances.silverTicket, 3, 4);
        default:
            return 0;
    }
}

bool CheckCost(const CostRecord* cost) {
    if (!cost) return false;
    const std::int64_t amount = cost->amount;
    switch (cost->costType) {
        case 1:
        case 2:
        case 3:
        case 4:
            // These four cost types have the same numbers as the currency types and can be passed
            // on as they are; from 5 on the numbers mean other things.
            return HasEnoughCurrency(cost->costType, amount);
        case 5:
            if (!LocalPlayer()) return false;
            // The experience comes through a linked function that may not be set; without it, or
            // when it reports failure, the cost counts as not met.
            if (auto experience = DialogLinks::Get().shortcutBarExperience) {
                std::uint64_t have = 0;
                // The step through 32 unsigned bits keeps a negative amount from widening to a
                // 64-bit giant: -1 is compared as 4294967295.
                return experience(&have) && have >= static_cast<std::uint64_t>(static_cast<std::uint32_t>(amount));
            }
            return false;
        case 6:
            return AttrAtLeast(127, amount);
        case 7:
            return g_pHonorSpec && g_pHonorSpec->GetHonorPoints() >= static_cast<std::uint32_t>(amount);
        case 8:
            return g_pItemDAO && g_pItemDAO->CountItemsByTemplate(2, cost->itemTemplateId, 0) >= cost->amount;
        case 9:
            return AttrAtLeast(152, amount);
        case 10:
            return AttrAtLeast(52, amount);
        default:
            return false;
    }
}

std::int64_t GetPlayerScore() {
    const PlayerRecord* player = LocalPlayer();
    return player ? static_cast<std::int64_t>(player->AttrU(168)) : 0;
}

std::int32_t GetAppraisalFee(std::int32_t itemTemplateId) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(itemTemplateId) : nullptr;
    // Only templates of kind 20 have a fee; an unknown item gives 0 as well.
    return t && t->kind == 20 ? t->appraisalCost : 0;
}

CHUDString& FormatMoney(CHUDString& out, std::int64_t amount, bool showAll, CurrencyType type) {
    // Zero needs a text of its own, because with showAll off the loop below would skip all three
    // units and leave only a name.
    if (amount == 0) {
        out = GetHUDString(type == kCurrencyGlory ? "IDS_DLG_CURRENCY_SCORE_ZERO" : "IDS_DLG_CURRENCY_ZERO");
        if (IsMoney(type))
            out += GetHUDString(CurrencyNameKey(type));
        else if (type == kCurrencyGlory)
            out += GetHUDString("IDS_CURRENCY_SCORE");
        return out;
    }
    if (type == kCurrencyGlory) return FormatTextW(out, GetHUDString("IDS_CURRENCY_POINT_SCORE"), amount);
    // A negative amount has no units to show, whatever the flag: only the currency's name is left.
    const std::int64_t counts[3] = {amount / 10000, (amount / 100) % 100, amount % 100};
    CHUDString text;
    // 12034 splits into 1, 20 and 34. 10005 splits into 1, 0 and 5, and its zero liang is shown
    // only with showAll.
    if (amount > 0)
        for (int i = 0; i < 3; ++i)
            if (showAll || counts[i] > 0) text += UnitPart(GetHUDString(kUnitKeyNames[i]), counts[i]);
    out = text;
    AppendName(out, type);
    return out;
}

// The trade, stall and mail money: from one liang up the liang and the wen are always shown, a zero one as "0"
// before its unit part ("1锭20两00文"), so the amounts of a column line up; a zero ding is left out. Smaller
// amounts and points read as FormatMoney's. The unit formats are the string table's (which keeps them).
CHUDString& FormatMoneyCached(CHUDString& out, std::int64_t amount, bool showAll, CurrencyType type) {
    // Negative amounts take this way too. From 100 up showAll no longer matters.
    if (amount < 100 || type == kCurrencyGlory) return FormatMoney(out, amount, showAll, type);
    const std::int64_t counts[3] = {amount / 10000, (amount / 100) % 100, amount % 100};
    CHUDString text;
    if (counts[0] > 0) text += UnitPart(GetHUDString(kUnitKeyNames[0]), counts[0]);
    for (int i = 1; i < 3; ++i) {
        // Only a zero gets the extra digit: 10005 reads as 1 ding, "00" liang and 5 wen, with the
        // 5 unpadded, while 250 starts at 2 liang because its ding is zero.
        if (counts[i] == 0) text += L'0';
        text += UnitPart(GetHUDString(kUnitKeyNames[i]), counts[i]);
    }
    out = text;
    AppendName(out, type);
    return out;
}

CHUDString& FormatCurrency(CHUDString& out, CurrencyType type, std::int64_t amount, std::int32_t itemTemplateId) {
    switch (type) {
        case kCurrencyGold:
        case kCurrencyGoldTicket:
        case kCurrencySilver:
        case kCurrencySilverTicket:
            return FormatMoney(out, amount, false, type);
        case kCurrencyToken: {
            const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(itemTemplateId) : nullptr;
            // An unknown item leaves the text empty instead of showing a count without a name.
            if (!t) {
                out.clear();
                return out;
            }
            std::wstring name;
            MultiByteToWide(t->name.c_str(), name, true);
            return FormatTextW(out, GetHUDString("IDS_CTS_ITEM"), static_cast<std::int32_t>(amount), name);
        }
        case kCurrencyScore: {
            // The format is kept from the first call, while the name after it is looked up each
            // time.
            static const CHUDString format = GetHUDString("IDS_CURRENCY_POINT_SCORE");
            FormatTextW(out, format, amount);
            out += GetHUDString("IDS_CURRENCY_SCORE");
            return out;
        }
        case kCurrencyGlory:
        case kCurrencyCampContribution:
        case kCurrencyGuildContribution:
        case kCurrencyFamilyContribution:
        case kCurrencyGamePoint:
            // %I64d matches the 64-bit amount. Number and name follow each other without a space,
            // and the whole is cut at 99 characters.
            FormatTextW(out, L"%I64d%s", amount, GetCurrencyName(type));
            if (out.size() > 99) out.resize(99);
            return out;
        default:
            out.clear();
            return out;
    }
}

CHUDString& FormatCurrencyCached(CHUDString& out, CurrencyType type, std::int64_t amount, std::int32_t itemTemplateId) {
    if (type > 11) {
        out.clear();
        return out;
    }
    if (IsMoney(type)) return FormatMoneyCached(out, amount, false, type);
    return FormatCurrency(out, type, amount, itemTemplateId);
}

CHUDString& FormatCurrencyText(CHUDString& out, CurrencyType type, std::int32_t amount, const char* key) {
    CHUDString value;
    // The amount is taken as unsigned, so -1 is formatted as 4294967295 and FormatMoney's negative
    // case cannot arise from here.
    FormatCurrency(value, type, static_cast<std::uint32_t>(amount), 0);
    return FormatTextW(out, GetHUDString(key), value);
}

std::string& FormatCostText(std::string& out, const CostRecord* cost) {
    // Cleared first, so that the early returns for a null cost, an unknown type or an unknown item
    // all leave an empty string.
    out.clear();
    if (!cost) return out;
    CHUDString text;
    switch (cost->costType) {
        case 1:
        case 2:
        case 3:
        case 4:
            FormatCurrency(text, cost->costType, static_cast<std::uint32_t>(cost->amount), 0);
            break;
        case 5:
            FormatTextW(text, GetHUDString("IDS_UTLCURRENCY_CST_CHAR_EXP"), cost->amount);
            break;
        case 6:
            FormatTextW(text, GetHUDString("IDS_UTLCURRENCY_CST_TRUMP_EXP"), cost->amount);
            break;
        case 7:
            FormatTextW(text, GetHUDString("IDS_UTLCURRENCY_CST_GLORY"), cost->amount);
            break;
        case 8: {
            const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(cost->itemTemplateId) : nullptr;
            if (!t) return out;
            static const CHUDString format = GetHUDString("IDS_UTLCURRENCY_CST_ITEM");
            std::wstring name;
            MultiByteToWide(t->name.c_str(), name, true);
            // This format takes the name and then the count, the reverse of IDS_CTS_ITEM in
            // FormatCurrency.
            FormatTextW(text, format, name, cost->amount);
            break;
        }
        case 9:
            FormatTextW(text, GetHUDString("IDS_UTLCURRENCY_CST_PARTNER_NAZA"), cost->amount);
            break;
        case 10:
            FormatTextW(text, GetHUDString("IDS_UTLCURRENCY_CST_GUILD_CONT"), cost->amount);
            break;
        default:
            return out;
    }
    WideToString(text, out, true);
    return out;
}
