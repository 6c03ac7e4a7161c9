/*
 * Adds what a shop knows about its goods to the item tooltip: the binding, the purchase conditions
 * and the prices. The class overrides two line methods of ItemHint, so the base decides where
 * these lines appear. SetRecord must come first, because both overrides give an empty text without
 * a record. The record is held as a plain pointer and has to outlive the use of the hint.
 * Conditions are checked against the local player's data when the text is built, and unmet ones
 * turn red.
 */
#include "game/hints/ShopGoodsHint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"

using hints::FormatKeyA;
using hints::KeyTextA;
using hints::Utf8;

ShopGoodsHint::ShopGoodsHint() = default;
ShopGoodsHint::~ShopGoodsHint() = default;

std::string* ShopGoodsHint::BindLine(std::string* out) {
    out->clear();
    if (!record_) return out;
    // A bindKind of -1 means the goods set no binding of their own, so the item's usual line is
    // used.
    if (record_->bindKind == -1) return ItemHint::BindLine(out);
    return BindText(out, record_->bindKind);
}

std::string* ShopGoodsHint::ExtraLines(std::string* out) {
    out->clear();
    if (!record_) return out;
    std::string line;
    // Both helpers clear line before filling it, so one string can serve all entries; an entry
    // without text adds nothing.
    for (const ShopGoodsRecord::Requirement& r : record_->requirements) *out += *BuyRequirementLine(&line, r);
    for (const ShopGoodsRecord::Price& p : record_->prices) *out += *PriceEntryLine(&line, p);
    return out;
}

std::string* ShopGoodsHint::PriceEntryLine(std::string* out, const ShopGoodsRecord::Price& entry) {
    out->clear();
    if (entry.currency == ShopGoodsRecord::kItemCurrency) {
        const ItemTemplate* token = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(entry.itemTemplateId) : nullptr;
        // This exit comes before the first text is added. The builder is shared between lines, so
        // text left in it without TakeParagraph would turn up in the next line.
        if (!token) return out;
        builder.AddTextW(GetHUDString("IDS_HINT_SHOP_CONSUME1"), kWhite, kFontStyle);
        if (token->iconStyle != 0) builder.AddImage(token->iconStyle, 12, 12);
        builder.AddText(FormatKeyA("IDS_HINT_SHOP_CONSUME", token->name, entry.amount), kWhite, kFontStyle);
        builder.TakeParagraph(*out);
        return out;
    }
    // A currency price of 0 or less gives no line; the token branch above has no such test.
    if (entry.amount < 1) return out;
    CHUDString text;
    FormatCurrency(text, entry.currency, static_cast<std::int64_t>(entry.amount), 0);
    return TextLineA(out, FormatKeyA("IDS_HINT_SHOP_PRICE", Utf8(text)), kWhite);
}

std::string* ShopGoodsHint::BuyRequirementLine(std::string* out, const ShopGoodsRecord::Requirement& entry) {
    out->clear();
    switch (entry.kind) {
        case 1: {
            const ReputationTemplate* rep =
                g_pDataTemplate ? g_pDataTemplate->GetReputationTemplate(entry.first) : nullptr;
            if (!rep) return out;
            // A player without an entry for this reputation counts as not meeting the condition,
            // so the line is red.
            const ReputationValue* have = g_pRequtationSpec ? g_pRequtationSpec->GetReputation(entry.first) : nullptr;
            const bool met = have && have->value >= entry.second; // reaching the points is enough here
            return TextLineA(
                out,
                FormatKeyA("IDS_HINT_SPELL_BUYREQ_REPUT", rep->name, Utf8(GetReputationLevelName(rep, entry.second))),
                met ? kWhite : kRed);
        }
        case 2: {
            // The title is found by both numbers of the entry together, while ownership is checked
            // by the id of the title found.
            const TitleTemplate* title =
                g_pDataTemplate ? g_pDataTemplate->GetTitleByRequirement(entry.first, entry.second) : nullptr;
            if (!title) return out;
            const bool met = g_pTitelSpec && g_pTitelSpec->HasTitle(title->id);
            return TextLineA(out, FormatKeyA("IDS_HINT_SPELL_BUYREQ_TITLE", title->name), met ? kWhite : kRed);
        }
        case 3: {
            if (entry.second == 0) return out;
            const PlayerRecord* p = LocalPlayer();
            // Without a player record the rank is 0, so a positive required rank shows red. A
            // required rank of 0 has already returned without a line.
            const std::int32_t rank = p ? p->Attr(kTussleRankAttr) : 0;
            return FormatLine(out, "IDS_HINT_SPELL_BUYREQ_TUSSLE", rank < entry.second ? kRed : kWhite, entry.second);
        }
        default:
            return out;
    }
}
