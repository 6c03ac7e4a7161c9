/*
 * Builds the markup text of a partner's tooltip from the live record in fellow_ and the template
 * in partner_, which SetFellow looks up from that record. SetFellow therefore has to run before
 * GetText, which calls the line methods in display order and joins their paragraphs. The line
 * methods defined here clear their output first and leave it empty when their data is missing, so
 * an absent value drops out of the tooltip without a gap. Two free functions build small name and
 * description tooltips for mood and status records.
 */
#include "game/hints/FellowHint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/PartnerRecord.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"

using hints::FormatKeyA;

namespace {

// Name and description are taken as separate paragraphs and then wrapped in one pair of markup
// tags. A null record gives a null tooltip, which callers have to expect.
RichTooltip* ShowNameDescription(const NameDescRecord* record) {
    if (!record) return nullptr;
    RichTextBuilder b;
    std::string name, description;
    b.AddText(record->name, Hint::kWhite, Hint::kFontStyle);
    b.TakeParagraph(name);
    b.AddText(record->description, Hint::kWhite, Hint::kFontStyle);
    b.TakeParagraph(description);
    return MakeRichTooltip(RichMarkup_Open(1) + name + description + RichMarkup_Close(1));
}

} // namespace

RichTooltip* ShowFellowMoodHint(const NameDescRecord* mood) {
    return ShowNameDescription(mood);
}

RichTooltip* ShowFellowStatusHint(const NameDescRecord* status) {
    return ShowNameDescription(status);
}

FellowHint::FellowHint() = default;
FellowHint::~FellowHint() = default;

void FellowHint::SetFellow(const PartnerRecord* fellow) {
    fellow_ = fellow;
    // A null record leaves partner_ as it was; GetText is still empty then because it tests
    // fellow_ first.
    if (fellow && g_pDataTemplate) partner_ = g_pDataTemplate->GetFellowTemplate(fellow->templateId);
}

std::string* FellowHint::GetText(std::string* out) {
    out->clear();
    if (!fellow_) return out;
    std::string line;
    // The calls below share one buffer, so each piece must be appended before the next call
    // overwrites it.
    const auto add = [&](std::string* piece) { *out += *piece; };
    add(EquippedLine(&line));
    add(NameLine(&line));
    add(KindLine(&line));
    add(FellowTotalLevelLine(&line));
    add(FellowLevelLine(&line));
    add(FellowExpLine(&line));
    add(FellowUpgradeExpLine(&line));
    add(FellowEnergyLine(&line));
    add(FellowStatusLine(&line));
    add(FellowMoodLine(&line));
    add(FellowStovesLine(&line));
    add(FellowEquipSlotsALine(&line));
    add(FellowEquipSlotsBLine(&line));
    add(FellowEquipSlotsCLine(&line));
    for (int place = 0; place < 4; ++place) add(EquipmentLine(&line, place));
    return out;
}

std::string* FellowHint::NameLine(std::string* out) {
    out->clear();
    if (!fellow_ || !partner_) return out;
    // The partner's name is the player's text: escaped before it enters the markup.
    std::wstring name = hints::Wide(fellow_->name);
    XmlEscape(name);
    // Without an item instance the name takes the colour of quality 0.
    builder.AddTextW(name, ItemQualityColor(item_ ? item_->quality : 0), kNameFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* FellowHint::FellowLevelLine(std::string* out) {
    out->clear();
    return fellow_ ? KeyIntLine(out, "IDS_HINT_FELLOW_LEVEL", fellow_->level, kWhite) : out;
}

std::string* FellowHint::FellowExpLine(std::string* out) {
    out->clear();
    if (!fellow_) return out;
    // The record's experience is a running total, so the total at which the current level began is
    // subtracted. At level 3 with FellowLevelExp(2) = 500 and 650 experience the line shows 150.
    // Level 0 has no level below it and subtracts 0 instead of asking for level -1.
    const std::int64_t below = fellow_->level == 0 ? 0 : FellowLevelExp(fellow_->level - 1);
    return KeyIntLine(out, "IDS_HINT_FELLOW_EXP", fellow_->experience - below, kWhite);
}

std::string* FellowHint::FellowUpgradeExpLine(std::string* out) {
    out->clear();
    if (!fellow_) return out;
    // The span of the current level, on the same base as FellowExpLine: with totals of 500 for
    // level 2 and 900 for level 3, a level 3 partner shows 400.
    const std::int64_t below = fellow_->level == 0 ? 0 : FellowLevelExp(fellow_->level - 1);
    return KeyIntLine(out, "IDS_HINT_FELLOW_UPGRADEEXP", FellowLevelExp(fellow_->level) - below, kWhite);
}

std::string* FellowHint::FellowEnergyLine(std::string* out) {
    out->clear();
    return fellow_ ? KeyIntLine(out, "IDS_HINT_FELLOW_ENERGY", fellow_->energy, kWhite) : out;
}

std::string* FellowHint::FellowStatusLine(std::string* out) {
    out->clear();
    const NameDescRecord* status =
        fellow_ && g_pDataTemplate ? g_pDataTemplate->GetFellowStatusName(fellow_->status) : nullptr;
    return status ? TextLineA(out, FormatKeyA("IDS_HINT_FELLOW_STATUS", status->name), kWhite) : out;
}

std::string* FellowHint::FellowMoodLine(std::string* out) {
    out->clear();
    const NameDescRecord* mood =
        fellow_ && g_pDataTemplate ? g_pDataTemplate->GetFellowMoodName(fellow_->mood) : nullptr;
    // The mood number is both the lookup key and a second argument of the text, after the name.
    return mood ? TextLineA(out, FormatKeyA("IDS_HINT_FELLOW_MOOD", mood->name, fellow_->mood), kWhite) : out;
}

std::string* FellowHint::FellowStovesLine(std::string* out) {
    out->clear();
    if (!fellow_ || !partner_) return out;
    return TextLineA(out, FormatKeyA("IDS_HINT_FELLOW_STOVES", fellow_->furnaceSlots, partner_->maxStoves), kWhite);
}

std::string* FellowHint::FellowEquipSlotsALine(std::string* out) {
    out->clear();
    if (!fellow_ || !partner_) return out;
    // Slots 0, 1 and 2 of talentSlots pair with maxSlotsA, maxSlotsB and maxSlotsC, here and in
    // the next two methods.
    return TextLineA(out, FormatKeyA("IDS_HINT_FELLOW_EQUIPASLOTS", fellow_->talentSlots[0], partner_->maxSlotsA),
                     kWhite);
}

std::string* FellowHint::FellowEquipSlotsBLine(std::string* out) {
    out->clear();
    if (!fellow_ || !partner_) return out;
    return TextLineA(out, FormatKeyA("IDS_HINT_FELLOW_EQUIPBSLOTS", fellow_->talentSlots[1], partner_->maxSlotsB),
                     kWhite);
}

std::string* FellowHint::FellowEquipSlotsCLine(std::string* out) {
    out->clear();
    if (!fellow_ || !partner_) return out;
    return TextLineA(out, FormatKeyA("IDS_HINT_FELLOW_EQUIPCSLOTS", fellow_->talentSlots[2], partner_->maxSlotsC),
                     kWhite);
}

std::string* FellowHint::EquipmentLine(std::string* out, int place) {
    out->clear();
    static const char* const kKeys[4] = {"IDS_HINT_FELLOW_HEADEQUIP", "IDS_HINT_FELLOW_BACKEQUIP",
                                         "IDS_HINT_FELLOW_UPLIMBSEQUIP", "IDS_HINT_FELLOW_LOWERLIMBSEQUIP"};
    // The range test must stay ahead of the array read, since place indexes both equipment and
    // kKeys. An entry of 0 means nothing is worn there and gives no line.
    if (!fellow_ || place < 0 || place > 3 || fellow_->equipment[place] == 0 || !g_pDataTemplate) return out;
    const ItemTemplate* item = g_pDataTemplate->GetItemTemplate(fellow_->equipment[place]);
    if (!item) return out;
    // The colour follows the worn item's own quality, not the partner's.
    return TextLineA(out, FormatKeyA(kKeys[place], item->name), ItemQualityColor(item->quality));
}
