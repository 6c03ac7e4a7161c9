/*
 * Works out the levels of a linked equipment set and turns them into a tooltip.
 * ComputeLinkEquipLevels reduces the worn items to two minimums, which the caller keeps in a
 * LinkEquipLevels. LinkEquipHint reads them through a pointer and lists the bonus bands from the
 * data, with the reached ones highlighted. ShowLinkEquipHint wraps that text into a tooltip
 * object.
 */
#include "game/hints/LinkEquipHint.h"

#include <algorithm>
#include <climits>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"

namespace {
// Has to match the number of slots that IsLinkEquipSlot accepts: nine from 0 to 8, plus slot 15.
constexpr int kLinkPlaces = 10;
}

bool IsLinkEquipSlot(int slot) {
    return (slot >= 0 && slot <= 8) || slot == 15;
}

// Counts records, not distinct slots, so the list must hold at most one item per slot. Fields that
// are not written keep the caller's values.
bool ComputeLinkEquipLevels(const std::vector<ItemInstanceRecord>& equipment, LinkEquipLevels* levels) {
    int counted = 0;
    std::int32_t minLevel = INT_MAX, minStar = INT_MAX;
    for (const ItemInstanceRecord& item : equipment) {
        if (item.templateId == 0 || !IsLinkEquipSlot(item.slot)) continue;
        const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item.templateId) : nullptr;
        if (!t) continue;
        if (t->durabilityFlag != 0 && item.durability <= 0.0f) continue; // worn out
        const ItemBonusRecord* bonus = item.starBonusId != 0 ? g_pDataTemplate->GetItemBonusTemplate(item.starBonusId)
                                                             : nullptr;
        // A piece without a bonus counts as 0 stars, so one plain piece among nine with 5 stars
        // brings the minimum to 0.
        minStar = std::min(minStar, bonus ? bonus->starCount : 0);
        minLevel = std::min(minLevel, t->levelMin);
        ++counted;
    }
    if (levels && counted > 0) levels->minLevel = minLevel;
    if (levels && counted == kLinkPlaces) levels->minStar = minStar;
    return counted == kLinkPlaces;
}

std::int32_t LinkEquipLevelFactor(std::int32_t level) {
    if (level < 1) level = 1;
    // Gives the middle of a band of ten levels: 41 to 50 all yield 45, and 51 yields 55.
    return 10 * ((level - 1) / 10) + 5;
}

std::string* LinkEquipHint::GetText(std::string* out) {
    out->clear();
    if (!levels_) return out;
    std::string text, line;
    text += *KeyIntLine(&line, "IDS_HINT_LINKEQUIP_MIN_LEVEL", levels_->minLevel, kWhite);
    if (g_pDataTemplate) {
        const std::int32_t base = LinkEquipLevelFactor(levels_->minLevel);
        for (const LinkEquipBonus& bonus : g_pDataTemplate->GetLinkEquipList()) {
            // Written as a negated comparison so that a NaN factor is skipped as well.
            if (!(bonus.factor > 0.0f)) continue;
            const bool reached = levels_->minStar >= bonus.lowStar && levels_->minStar <= bonus.highStar;
            // Truncated toward zero; a factor from the data beyond the integer range stops at its end.
            const double product = static_cast<double>(static_cast<float>(base) * bonus.factor);
            // Converting a double outside the integer range is undefined, so the limit is tested
            // first. In the normal case a level of 47 gives a base of 45, and a factor of 0.5
            // turns 22.5 into 22.
            const std::int32_t value =
                product >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<std::int32_t>(product);
            builder.AddTextW(hints::FormatKeyW("IDS_HINT_LINKEQUIP_TAO_ADD_LEVEL", bonus.lowStar),
                             reached ? kWhite : kGrey, kFontStyle);
            builder.AddTextW(hints::FormatKeyW("IDS_HINT_LINKEQUIP_TAO_ADD_VAL", value), reached ? kGreen : kGrey,
                             kFontStyle);
            builder.TakeParagraph(line);
            text += line;
        }
    }
    text += *KeyLine(&line, "IDS_HINT_LINKEQUIP_DESC", kGold);
    *out = text;
    return out;
}

RichTooltip* ShowLinkEquipHint(const LinkEquipLevels* levels) {
    if (!levels) return nullptr;
    LinkEquipHint hint(levels);
    std::string text;
    hint.GetText(&text);
    if (text.empty()) return nullptr;
    return MakeRichTooltip(RichMarkup_Open(1) + text + RichMarkup_Close(1));
}
