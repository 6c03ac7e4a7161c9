/*
 * Turns a finished refinement record into a tooltip: the refined item's lines, a fixed state
 * heading, then a line for each yield with an amount. SetProduct resolves the product and item
 * templates and must run before GetText, which looks up only the yielded items itself.
 * ShowFellowProductHint runs both and wraps the text in markup.
 */
#include "game/hints/FellowProductHint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/RefineSlotRecord.h"
#include "game/hints/FellowRefineHint.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"

FellowProductHint::FellowProductHint() = default;
FellowProductHint::~FellowProductHint() = default;

void FellowProductHint::SetProduct(const RefineProductRecord* record) {
    record_ = record;
    // Cleared before the lookups, so a reused hint cannot keep templates of the previous record
    // when one fails.
    product_ = nullptr;
    item_ = nullptr;
    if (!record || !g_pDataTemplate) return;
    product_ = g_pDataTemplate->GetFellowProductTemplate(record->productTemplateId);
    if (product_) item_ = g_pDataTemplate->GetItemTemplate(record->itemTemplateId);
}

std::string* FellowProductHint::GetText(std::string* out) {
    out->clear();
    // Without the product template the item is not known and nothing is shown.
    if (!record_ || !item_) return out;
    AppendRefineItemLines(*out, *item_);
    std::string line;
    std::string key;
    // The key becomes IDS_HINT_FELLOW_REFINE_4, the text FellowRefineHint shows for a slot in
    // state 4.
    FormatTextA(key, "IDS_HINT_FELLOW_REFINE_%d", 4);
    *out += *KeyLine(&line, key.c_str(), kGreen);
    *out += *SeparatorLine(&line);
    if (!product_) return out;
    using P = RefineProductRecord;
    const P::Amounts& exp = record_->products[P::kExperience];
    // The second number is the sum of both parts: base 100 and extra 20 show as 120 beside the
    // amount.
    if (exp.amount != 0)
        *out += *KeyInt2Line(&line, "IDS_HINT_REFINE_PRODUCT_EXP", exp.amount, exp.base + exp.extra, kGrey);
    const P::Amounts& naza = record_->products[P::kNaza];
    if (naza.amount != 0)
        *out += *KeyInt2Line(&line, "IDS_HINT_REFINE_PRODUCT_NAZA", naza.amount, naza.base + naza.extra, kGrey);
    for (int i = 0; i < RefineProduct::kItemCount; ++i) {
        // Item yields start at kItem0, and the same i picks the item id from the product template,
        // so the two orders must agree.
        const P::Amounts& entry = record_->products[P::kItem0 + i];
        const std::int32_t itemId = product_->ItemId(i);
        if (itemId == 0 || entry.amount == 0 || !g_pDataTemplate) continue;
        const ItemTemplate* item = g_pDataTemplate->GetItemTemplate(itemId);
        if (!item)
            continue;
        *out += *TextLine(&line,
                          hints::FormatKeyW("IDS_HINT_REFINE_PRODUCT_ITEM", hints::Wide(item->name), entry.amount,
                                            entry.base + entry.extra),
                          kGrey);
    }
    return out;
}

RichTooltip* ShowFellowProductHint(const RefineProductRecord* record) {
    if (!record || !g_pDataTemplate) return nullptr;
    // Looked up here too because the icon comes from it. A missing product template still ends in
    // null, through the empty text.
    const ItemTemplate* item = g_pDataTemplate->GetItemTemplate(record->itemTemplateId);
    if (!item) return nullptr;
    FellowProductHint hint;
    hint.SetProduct(record);
    std::string text;
    hint.GetText(&text);
    if (text.empty()) return nullptr;
    return MakeRichTooltip(RichMarkup_Open(1) + text + RichMarkup_Close(1), item->iconStyle);
}
