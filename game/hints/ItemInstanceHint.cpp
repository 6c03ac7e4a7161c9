/*
 * Builds the markup text of an owned item's tooltip from two sources, the shared template and the
 * record of the single item. SetInstance has to run first: it stores the record, looks up the
 * template and prepares the bonus entries that the attribute lines read later. GetText then hands
 * over to Build, which walks a fixed table of line methods and joins their results. The methods
 * here return an empty string when they do not apply, so the kind checks live in them and not in
 * the table. Several share the inherited builder, so each takes its paragraph out before
 * returning.
 */
#include "game/hints/ItemInstanceHint.h"

#include <algorithm>
#include <cmath>

#include "game/items/AutoHangUp.h"
#include "game/common/DialogLinks.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/common/utlCurrency.h"
#include "game/items/ItemPower.h"
#include "game/items/RandomAttributes.h"
#include "game/items/RandomGradeStyle.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDurationText.h"

using hints::FormatKeyA;
using hints::KeyTextA;

namespace {

const ItemTemplate* FindItem(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

} // namespace

ItemInstanceHint::ItemInstanceHint() = default;
ItemInstanceHint::~ItemInstanceHint() = default;

// Keeps only the pointer, so the record has to outlive every later call that builds text. Null is
// accepted and leaves the hint without an instance, which makes Build return an empty string.
void ItemInstanceHint::SetInstance(const ItemInstanceRecord* item) {
    instance_ = item;
    if (!item) return;
    const ItemTemplate* t = FindItem(item->templateId);
    if (!t) return;
    SetTemplate(t);
    // Runs after SetTemplate so that the kind check applies to the new item, and before
    // PrepareBonuses so that the star bonus is already in place. A starBonusId of 0 means no bonus
    // and is not looked up.
    if (IsEquipKind() && item->starBonusId != 0 && g_pDataTemplate)
        SetBonusRecord(g_pDataTemplate->GetItemBonusTemplate(item->starBonusId));
    PrepareBonuses();
}

std::string* ItemInstanceHint::GetText(std::string* out) {
    return Build(out);
}

std::string* ItemInstanceHint::Build(std::string* out) {
    out->clear();
    if (!item_ || !instance_) return out;
    using Line = std::string* (ItemInstanceHint::*)(std::string*);
    // The order of this table is the order of the lines in the tooltip, and a new line has to be
    // entered here to appear. Entries written with the base class still reach the overrides of
    // this class, because a call through a pointer to a virtual member function is dispatched on
    // the object: the BindLine entry ends up in ItemInstanceHint::BindLine.
    static const Line kOrder[] = {
        &ItemInstanceHint::EquippedLine,
        &ItemHint::NameLine,
        &ItemInstanceHint::InstanceStarLine,
        &ItemHint::KindLine,
        &ItemInstanceHint::PowerLine,
        &ItemInstanceHint::RemainTimeLine,
        &ItemHint::BindLine,
        &ItemInstanceHint::BusinessTicketLine,
        &ItemHint::LimitLine,
        &ItemHint::IntonateLine,
        &ItemHint::ProfessionLine,
        &ItemHint::GenderLine,
        &ItemHint::LevelRequirementLine,
        &ItemHint::ReputationRequirementLine,
        &ItemHint::TitleRequirementLine,
        &ItemHint::SpellRequirementLine,
        &ItemHint::EquipKindLine,
        &ItemHint::DurabilityLine,
        &ItemInstanceHint::RepairPriceLine,
        &ItemHint::PhysicalAttackLine,
        &ItemHint::MagicalAttackLine,
        &ItemHint::PhysicalDefenceLine,
        &ItemHint::MagicalDefenceLine,
        &ItemInstanceHint::MagicItemLine,
        &ItemInstanceHint::InlayLines,
        &ItemHint::TaoAddLine,
        &ItemHint::FightLine,
        &ItemHint::HpLevelLine,
        &ItemHint::HpRegenLine,
        &ItemHint::MpLevelLine,
        &ItemHint::MpRegenLine,
        &ItemHint::SpRegenLine,
        &ItemHint::PhysicalAttackLevelLine,
        &ItemHint::MagicalAttackLevelLine,
        &ItemHint::PhysicalHitLine,
        &ItemHint::MagicalHitLine,
        &ItemHint::PhysicalDodgeLine,
        &ItemHint::MagicalDodgeLine,
        &ItemHint::PhysicalCriticalLine,
        &ItemHint::MagicalCriticalLine,
        &ItemHint::AttackSpeedLine,
        &ItemHint::MoveSpeedLine,
        &ItemHint::ImmuneLine,
        &ItemHint::ReputationGainLine,
        &ItemHint::SuiteLines,
        &ItemHint::FellowEquipDefendLine,
        &ItemHint::FellowEquipRefineKeepLine,
        &ItemHint::FellowEquipEnergyUpLine,
        &ItemHint::FellowEquipMoodLowerLine,
        &ItemHint::FellowEquipCropLine,
        &ItemHint::FellowEquipMoodUpLine,
        &ItemInstanceHint::PetLine,
        &ItemHint::UseLine,
        &ItemInstanceHint::PartnerExpLine,
        &ItemHint::CooldownLine,
        &ItemHint::AvailableTimeLine,
        &ItemHint::SpeakerTimeLine,
        &ItemHint::GroupStackLine,
        &ItemInstanceHint::ForgeLine,
        &ItemHint::ItemLevelLine,
        &ItemHint::AppraiseLine,
        &ItemHint::SellPriceLine,
        &ItemHint::TrumpMixAddLine,
        &ItemHint::TrumpMixRangeLowLine,
        &ItemHint::TrumpMixRangeUpLine,
        &ItemHint::DescriptionLines,
        &ItemHint::SpellBookLines,
        &ItemHint::RecipeLines,
        &ItemInstanceHint::MemoryItemLine,
        &ItemHint::StallHoldLine,
        &ItemHint::FellowFeedLines,
        &ItemHint::HangUpTimeLine,
        &ItemHint::RemainEnergyLines,
        &ItemHint::ExtraLines,
    };
    std::string line;
    for (Line op : kOrder) {
        // One buffer serves the whole table, so it is emptied before each call to keep the
        // previous line from being carried over.
        line.clear();
        *out += *(this->*op)(&line);
    }
    return out;
}

std::string* ItemInstanceHint::EquippedLine(std::string* out) {
    out->clear();
    if (!equipped_) return out;
    return TextLineA(out, KeyTextA("IDS_HINT_ITEM_DRESSING"), kLightBlue);
}

// Looks the bonus up by the record's own id instead of using what SetInstance stored, so the
// equipment check made there does not apply here. No bonus record, or a star count of 0, gives no
// line.
std::string* ItemInstanceHint::InstanceStarLine(std::string* out) {
    out->clear();
    if (!instance_ || !g_pDataTemplate) return out;
    const ItemBonusRecord* bonus = g_pDataTemplate->GetItemBonusTemplate(instance_->starBonusId);
    if (!bonus || bonus->starCount <= 0) return out;
    return StarLineOf(out, bonus->starCount);
}

std::string* ItemInstanceHint::PowerLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 1 || item_->subKind == 19) return out;
    const auto power = static_cast<std::int32_t>(instance_ ? ItemInstancePower(*instance_) : 0);
    return FormatLine(out, "IDS_HINT_EQUIP_POW", CHUDRes_Instance().GetColor(kColorStylePower), power);
}

std::string* ItemInstanceHint::ExistTimeLine(std::string* out) {
    out->clear();
    // Both fields must be 0 to drop the line: an item with timedFlag set and 0 seconds left still
    // shows its timer.
    if (!instance_ || (instance_->timedFlag == 0 && instance_->remainingSeconds == 0)) return out;
    builder.AddTimer(instance_->remainingSeconds, kGold, KeyTextA("IDS_HINT_ITEM_REMAIN_TIME"), std::string(),
                     kFontStyle, -1, 2);
    builder.TakeParagraph(*out);
    return out;
}

std::string* ItemInstanceHint::BindLine(std::string* out) {
    out->clear();
    // A bound instance overrides whatever the template says about binding; otherwise the
    // template's own line is used.
    if (instance_ && instance_->IsBound()) return KeyLine(out, "IDS_HINT_ITEM_BIND", kGreen);
    return ItemHint::BindLine(out);
}

std::string* ItemInstanceHint::BusinessTicketLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 36 || !instance_) return out;
    return KeyIntLine(out, "IDS_HINT_BUSINESSITEM_TICKET", instance_->count, kWhite);
}

bool ItemInstanceHint::IsDurabilityLow() const {
    if (!item_ || !instance_ || item_->maxDurability <= 0) return false;
    // The limit itself counts as low: 10 of 100 is low, 10.5 of 100 is not. The test above keeps a
    // maximum of 0 out of the division.
    return instance_->durability / static_cast<float>(item_->maxDurability) <= 0.1f;
}

std::string* ItemInstanceHint::DurabilityLine(std::string* out) {
    out->clear();
    if (!item_ || !instance_ || item_->maxDurability <= 0) return out;
    // Rounded up, so that 0.3 shows as 1 and a 0 appears only when nothing is left. The colour is
    // judged on the unrounded value: with a maximum of 100, 9.2 shows as a red 10 and 10.4 as a
    // white 11.
    const auto current = static_cast<std::int32_t>(std::ceil(instance_->durability));
    return KeyInt2Line(out, "IDS_HINT_ITEM_FRAY", current, item_->maxDurability, IsDurabilityLow() ? kRed : kWhite);
}

std::string* ItemInstanceHint::RepairPriceLine(std::string* out) {
    out->clear();
    // Only items that wear: without a maximum durability there is nothing to repair (and no cost to divide).
    if (!IsEquipKind() || !instance_ || item_->maxDurability <= 0) return out;
    // The price depends on the state of the dialogs, not just on the item: the line appears only
    // while this hook is set and answers true.
    auto repairing = DialogLinks::Get().npcShopRepairing;
    if (!repairing || !repairing()) return out;
    const float maximum = static_cast<float>(item_->maxDurability);
    // Uses the same rounding as DurabilityLine, so an item shown as full has no repair price: 99.5
    // of 100 counts as 100.
    if (std::ceil(instance_->durability) == maximum) return out;
    // The missing share of the durability times k2, cut to a whole number but at least 1. With a
    // maximum of 100, a durability of 40 and k2 of 500 this is 60 * 500 / 100 = 300; with 95 and
    // k2 of 10 it is 0.5, which becomes 1.
    const auto cost =
        std::max<std::int64_t>(1, static_cast<std::int64_t>((maximum - instance_->durability) * item_->k2 / maximum));
    CHUDString money;
    FormatMoney(money, cost, false, 4);
    return FormatLine(out, "IDS_HINT_ITEM_REPAIRPRICE", IsDurabilityLow() ? kRed : kWhite, money);
}

std::string* ItemInstanceHint::MagicItemLine(std::string* out) {
    out->clear();
    if (!IsEquipKind() || !instance_) return out;
    return MagicItemLineOf(out, instance_->bonusId);
}

// Writes the sockets in order: opened ones with their jewel or an empty picture, then those still
// to be drilled, then a fixed hint line and perhaps a total. With maxSockets 4, openedSockets 2
// and one jewel in the first, that is one jewel line, one empty socket and two drill lines.
std::string* ItemInstanceHint::InlayLines(std::string* out) {
    out->clear();
    if (!item_ || !instance_ || item_->maxSockets <= 0) return out;
    float sum = 0;
    int jewels = 0;
    std::string line;
    // Bounds the reads from gems to the first four entries, whatever count the record carries.
    const int opened = std::min(instance_->openedSockets, 4);
    for (int i = 0; i < opened; ++i) {
        const std::int32_t id = instance_->gems[i];
        if (id != 0) {
            *out += *JewelLine(&line, id);
            ++jewels;
        } else {
            // A local builder keeps the socket rows apart from the shared one.
            RichTextBuilder own;
            own.AddImage(kSocketImage, 16, 16);
            own.AddTextW(GetHUDString("IDS_HINT_ITEM_JEWEL_CAN_EMBED"), kGreen, kFontStyle);
            own.TakeParagraph(line);
            *out += line;
        }
        if (const ItemTemplate* jewel = FindItem(id)) sum += static_cast<float>(jewel->fightBonus);
    }
    // Continues where the opened sockets end, so the loop does nothing when all sockets are open.
    for (int i = instance_->openedSockets; i < item_->maxSockets; ++i) {
        RichTextBuilder own;
        own.AddImage(kDrillImage, 16, 16);
        own.AddTextW(GetHUDString("IDS_HINT_ITEM_CAN_BROACH"), kGreen, kFontStyle);
        own.TakeParagraph(line);
        *out += line;
    }
    *out += *KeyLine(&line, "IDS_HINT_ITEM_EQUIP_EMBED_HINT", kGreen);
    // The total needs at least two filled sockets; with a single jewel no sum is written. The
    // small threshold also drops a sum of zero.
    if (sum > 0.001f && jewels > 1) *out += *KeyFloatLine(&line, "IDS_HINT_ITEM_INLAY_TAO_ADD", sum, kYellow);
    return out;
}

// Shared by the attribute lines made with the macro below. The rolled value alone picks the
// format: strictly between 0 and 1 it is a fraction shown as a percentage, otherwise a whole
// number. A rolled 0.25 with a bonus of 0.125 gives 37.5 for the percent text; a rolled 12 with a
// bonus of 3.5 gives 15. Grade text and colour come from the record and the template, without the
// bonus entry being passed in.
std::string* ItemInstanceHint::InstanceAttributeLine(std::string* out, int index, const char* intKey,
                                                     const char* percentKey, int entry) {
    out->clear();
    if (!IsEquipKind() || !instance_) return out;
    const float value = instance_->attributes[index];
    const int grade = RandomAttributeGrade(index, *instance_, *item_);
    const std::wstring gradeText = RandomGradeText(grade);
    const std::uint32_t color = RandomGradeColor(grade);
    const AttributeBonusEntry& e = bonuses_[entry];
    std::wstring text;
    if (value > 0 && value < 1) {
        // A null key means the attribute has no text for that format, so the line is left out.
        // Both early returns come before the builder is touched, so nothing is left in it for the
        // next line.
        if (!percentKey) return out;
        text = hints::FormatKeyW(percentKey, static_cast<double>((value + e.bonus) * 100.0f));
    } else {
        const float sum = value + e.bonus;
        // Tests the sum and not the roll, so an attribute rolled as 0 still gets a line when its
        // bonus is positive: 0 with a bonus of 4 shows 4.
        if (!intKey || sum <= 0) return out;
        text = hints::FormatKeyW(intKey, static_cast<double>(std::floor(sum)));
    }
    builder.AddTextW(text, color, kFontStyle);
    if (!e.text.empty()) builder.AddTextW(e.text, color, kFontStyle);
    if (!gradeText.empty()) builder.AddTextW(gradeText, color, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

#define ZOR_INSTANCE_ATTRIBUTE_LINE(Name, index, intKey, percentKey, entry)  \
    std::string* ItemInstanceHint::Name(std::string* out) {                  \
        return InstanceAttributeLine(out, index, intKey, percentKey, entry); \
    }

// The first number indexes the record's attributes, the last one the prepared bonus entries. The
// two are numbered differently and have to be paired by hand: physical hit is attribute 3 but
// bonus entry 7.
ZOR_INSTANCE_ATTRIBUTE_LINE(HpLevelLine, 0, "IDS_HINT_ITEM_EQUIP_HP_LEVEL", "IDS_HINT_ITEM_EQUIP_HP_LEVEL_PST", 1)
ZOR_INSTANCE_ATTRIBUTE_LINE(PhysicalAttackLevelLine, 1, "IDS_HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL",
                            "IDS_HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL_PST", 5)
ZOR_INSTANCE_ATTRIBUTE_LINE(MagicalAttackLevelLine, 2, "IDS_HINT_ITEM_EQUIP_MAG_ATTACK_LEVEL",
                            "IDS_HINT_ITEM_EQUIP_MAG_ATTACK_LEVEL_PST", 6)
ZOR_INSTANCE_ATTRIBUTE_LINE(PhysicalHitLine, 3, "IDS_HINT_ITEM_EQUIP_PHY_HIT_LEVEL", nullptr, 7)
ZOR_INSTANCE_ATTRIBUTE_LINE(MagicalHitLine, 4, "IDS_HINT_ITEM_EQUIP_MAG_HIT_LEVEL", nullptr, 8)
ZOR_INSTANCE_ATTRIBUTE_LINE(PhysicalDodgeLine, 5, "IDS_HINT_ITEM_EQUIP_PHY_DODGE_LEVEL", nullptr, 13)
ZOR_INSTANCE_ATTRIBUTE_LINE(MagicalDodgeLine, 6, "IDS_HINT_ITEM_EQUIP_MAG_DODGE_LEVEL", nullptr, 14)
ZOR_INSTANCE_ATTRIBUTE_LINE(PhysicalCriticalLine, 7, "IDS_HINT_ITEM_EQUIP_PHY_BIGHIT_LEVEL", nullptr, 9)
ZOR_INSTANCE_ATTRIBUTE_LINE(MagicalCriticalLine, 8, "IDS_HINT_ITEM_EQUIP_MAG_BIGHIT_LEVEL", nullptr, 10)
ZOR_INSTANCE_ATTRIBUTE_LINE(AttackSpeedLine, 9, "IDS_HINT_ITEM_EQUIP_ATTACK_SPEED_LEVEL", nullptr, 15)
ZOR_INSTANCE_ATTRIBUTE_LINE(PhysicalToughLine, 10, "IDS_HINT_ITEM_EQUIP_PHY_TOUGH_LEVEL", nullptr, 20)
ZOR_INSTANCE_ATTRIBUTE_LINE(MagicalToughLine, 11, "IDS_HINT_ITEM_EQUIP_MAG_TOUGH_LEVEL", nullptr, 20)
#undef ZOR_INSTANCE_ATTRIBUTE_LINE

std::string* ItemInstanceHint::SpRegenLine(std::string* out) {
    return ItemHint::SpRegenLine(out);
}

std::string* ItemInstanceHint::PetLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 29) return out;
    // The buffer is used twice, so the first result is copied into the output before the second
    // call overwrites it.
    std::string line;
    *out = *KeyIntLine(&line, "IDS_HINT_ITEM_PET_SUM", item_->k1, kGreen);
    *out += *KeyLine(&line, item_->k2 == 1 ? "IDS_HINT_ITEM_PET_ATTACK_YES" : "IDS_HINT_ITEM_PET_ATTACK_NO", kGreen);
    return out;
}

std::string* ItemInstanceHint::PartnerExpLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 63 || !instance_) return out;
    // For this kind hpEnergy carries the experience value; for kind 60 the same field is the
    // remaining energy in RemainEnergyLines.
    return KeyIntLine(out, "IDS_HINT_ITEM_PARTNEREXP", instance_->hpEnergy, kGreen);
}

std::string* ItemInstanceHint::ForgeLine(std::string* out) {
    out->clear();
    if (!instance_ || instance_->forgerName.empty()) return out;
    // The forger's name is a player's text: escaped before it enters the markup.
    std::wstring name = hints::Wide(instance_->forgerName);
    // Only the name is escaped, before formatting, so markup contained in the text of the key
    // stays intact. The escape works on wide text, hence the conversion there and back.
    XmlEscape(name);
    return TextLineA(out, FormatKeyA("IDS_HINT_ITEM_FORGE_WHO", hints::Utf8(name)), kGreen);
}

std::string* ItemInstanceHint::AvailableTimeLine(std::string* out) {
    out->clear();
    // A template value of -1 or a negative count in the record suppresses the line. A count of 0
    // is still shown, in red.
    if (!item_ || !instance_ || item_->availableTime == -1 || instance_->availableValue < 0) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_AVAILABLE_TIME", instance_->availableValue,
                      instance_->availableValue == 0 ? kRed : kWhite);
}

std::string* ItemInstanceHint::ItemLevelLine(std::string* out) {
    out->clear();
    if (!item_ || !instance_ || item_->kind == 11) return out;
    // The record's level wins when it is at least 1, otherwise the template's counts: a record
    // with 0 and a template with 30 shows 30. Items with an appraisal cost get no level line.
    const std::int32_t level = instance_->itemLevel >= 1 ? instance_->itemLevel : item_->itemLevel;
    if (level < 1 || item_->appraisalCost > 0) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_LEVEL", level, kYellow);
}

std::string* ItemInstanceHint::SellPriceLine(std::string* out) {
    out->clear();
    return item_ ? PriceLine(out, item_->sellPrice, item_->priceCurrency) : out;
}

std::string* ItemInstanceHint::AppraiseLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 20 || item_->appraisalCost <= 0) return out;
    return AppraisePriceLine(out, item_->appraisalCost, item_->priceCurrency);
}

std::string* ItemInstanceHint::SpeakerTimeLine(std::string* out) {
    return ItemHint::SpeakerTimeLine(out);
}

std::string* ItemInstanceHint::HangUpTimeLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 58 || !instance_) return out;
    // Asked first because the item in use takes its time from AutoHangUp and not from its record.
    // It therefore shows a running timer even if hangUpSeconds is already below 1.
    if (AutoHangUp::IsCurrentItem(instance_->guid)) {
        const auto seconds = static_cast<std::int32_t>(AutoHangUp::RemainingSeconds() & 0xFFFFFFFF);
        builder.AddTimer(seconds, kGold, KeyTextA("IDS_HINT_ITEM_HANGUP_REMAINTIME"), std::string(), kFontStyle, -1, 6);
        builder.TakeParagraph(*out);
        return out;
    }
    if (instance_->hangUpSeconds < 1) return KeyLine(out, "IDS_HINT_ITEM_HANGUP_INVALID", kWhite);
    return FormatLine(out, "IDS_HINT_ITEM_HANGUP_REMAINTIME", kWhite,
                      FormatDurationLargest(instance_->hangUpSeconds, 10));
}

std::string* ItemInstanceHint::RemainEnergyLines(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 60 || !instance_) return out;
    std::string line;
    // k3 and k4 are the maxima for the two energies. A maximum of 0 means the item does not have
    // that energy, and its line is left out.
    if (item_->k3 != 0)
        *out += *KeyInt2Line(&line, "IDS_HINT_ITEM_REMAIN_ENERGY_HP", instance_->hpEnergy, item_->k3, kWhite);
    if (item_->k4 != 0)
        *out += *KeyInt2Line(&line, "IDS_HINT_ITEM_REMAIN_ENERGY_MP", instance_->mpEnergy, item_->k4, kWhite);
    return out;
}

std::string* ItemInstanceHint::MemoryItemLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 42 || !instance_) return out;
    // Reduces the stored id to a template id in two steps. The last six digits are kept; a result
    // up to 1000 is used directly, a larger one loses its last three digits. So 3000207 gives 207,
    // and 5012003 gives 12003 and then 12. An unknown map leaves the name empty but still shows
    // the position.
    const std::int32_t m = instance_->mapId % 1000000;
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(m <= 1000 ? m : m / 1000) : nullptr;
    return FormatLine(out, "IDS_HINT_MEMORY_ITEM", kWhite, hints::Wide(map ? map->displayName : ""),
                      static_cast<std::int32_t>(instance_->posX), static_cast<std::int32_t>(instance_->posZ));
}
