/*
 * Builds the tooltip of a refining slot: the item's lines when the slot is in use, then its state
 * with a countdown while one applies. SetSlot resolves the templates and must come before GetText;
 * ShowFellowRefineHint runs both and picks the icon. The item lines are a free function because
 * the product tooltip uses them as well.
 */
#include "game/hints/FellowRefineHint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/RefineSlotRecord.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/TooltipConventions.h"

// Appends without clearing out. A missing kind template or an empty kind name drops only that
// line.
void AppendRefineItemLines(std::string& out, const ItemTemplate& item) {
    RichTextBuilder builder;
    std::string line;
    builder.AddText(item.name, Hint::kYellow, Hint::kNameFontStyle);
    builder.TakeParagraph(line);
    out += line;
    const ItemKindTemplate* kind = g_pDataTemplate ? g_pDataTemplate->GetItemKindTemplate(item.kind) : nullptr;
    if (kind && !kind->name.empty()) {
        builder.AddText(kind->name, Hint::kWhite, Hint::kFontStyle);
        builder.TakeParagraph(line);
        out += line;
    }
    if (item.kind != 11 && item.itemLevel > 0) {
        builder.AddTextW(hints::FormatKeyW("IDS_HINT_ITEM_LEVEL", static_cast<std::int64_t>(item.itemLevel)),
                         Hint::kYellow, Hint::kFontStyle);
        builder.TakeParagraph(line);
        out += line;
    }
}

FellowRefineHint::FellowRefineHint() = default;
FellowRefineHint::~FellowRefineHint() = default;

void FellowRefineHint::SetSlot(const RefineSlotRecord* slot) {
    slot_ = slot;
    product_ = nullptr;
    item_ = nullptr;
    // State 0 leaves both templates null, so an unused slot shows its state text alone.
    if (!slot || slot->state == 0 || !g_pDataTemplate) return;
    product_ = g_pDataTemplate->GetFellowProductTemplate(slot->productTemplateId);
    if (product_) item_ = g_pDataTemplate->GetItemTemplate(slot->itemTemplateId);
}

std::string* FellowRefineHint::GetText(std::string* out) {
    out->clear();
    if (!slot_) return out;
    if (item_ && slot_->state != 0) AppendRefineItemLines(*out, *item_);
    const int state = slot_->state;
    const std::uint32_t colour = state == 4 || state == 5 ? kGreen : kWhite;
    std::string key;
    // The state number selects the text, so state 2 reads IDS_HINT_FELLOW_REFINE_2 and each state
    // in use needs its own string.
    FormatTextA(key, "IDS_HINT_FELLOW_REFINE_%d", state);
    builder.AddTextW(GetHUDString(key.c_str()), colour, kFontStyle);
    // Only states 1 to 3 carry a countdown. It is added before the paragraph is taken, so it stays
    // in the same paragraph as the state text and shares its colour.
    if (state >= 1 && state <= 3)
        builder.AddTimer(slot_->RemainingSeconds(), colour, hints::KeyTextA("IDS_HINT_FELLOW_REFINE_REMAINTIME"),
                         std::string(), kFontStyle, -1, 2);
    std::string line;
    builder.TakeParagraph(line);
    *out += line;
    return out;
}

RichTooltip* ShowFellowRefineHint(const RefineSlotRecord* slot) {
    if (!slot) return nullptr;
    FellowRefineHint hint;
    hint.SetSlot(slot);
    std::string text;
    hint.GetText(&text);
    if (text.empty()) return nullptr;
    const ItemTemplate* item = hint.GetItem();
    // The icon is 0 for an unused slot or when the item was not resolved.
    const int icon = slot->state != 0 && item ? item->iconStyle : 0;
    return MakeRichTooltip(RichMarkup_Open(1) + text + RichMarkup_Close(1), icon);
}
