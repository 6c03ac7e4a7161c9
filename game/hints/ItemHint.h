// The tooltip of an item template: a fixed order of lines, each decided from the item's data. Almost every
// line is virtual so that the instance, goods and talisman tooltips change a line without touching the
// order; the virtual lines below stand in the order of their slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/hints/Hint.h"

struct ItemTemplate;
struct PartnerTemplate;
struct ItemAttributeRecord;
struct ItemBonusRecord;
struct PlayerRecord;

// The enhancement text and value of one attribute number.
struct AttributeBonusEntry {
    std::wstring text;
    float bonus = 0;
};

class ItemHint : public Hint {
public:
    static constexpr int kBonusCount = 32;
    static constexpr int kSocketImage = 1000419;
    static constexpr int kColorStylePower = 1309;
    static constexpr std::uint32_t kBusinessTradeStatus = 0x1000000;

    ItemHint();
    ~ItemHint() override;

    std::string* GetText(std::string* out) override;

    // The line operations, in the order of their slots. Each replaces out with its paragraphs (empty when
    // the line does not apply) and returns out.
    virtual std::string* NameLine(std::string* out);
    virtual std::string* KindLine(std::string* out);
    virtual std::string* ExistTimeLine(std::string* out);
    virtual std::string* BindLine(std::string* out);
    virtual std::string* LimitLine(std::string* out);
    virtual std::string* IntonateLine(std::string* out);
    virtual std::string* ProfessionLine(std::string* out);
    virtual std::string* GenderLine(std::string* out);
    virtual std::string* LevelRequirementLine(std::string* out);
    virtual std::string* ReputationRequirementLine(std::string* out);
    virtual std::string* TitleRequirementLine(std::string* out);
    virtual std::string* SpellRequirementLine(std::string* out);
    virtual std::string* EquipKindLine(std::string* out);
    virtual std::string* DurabilityLine(std::string* out);
    virtual std::string* PhysicalAttackLine(std::string* out);
    virtual std::string* MagicalAttackLine(std::string* out);
    virtual std::string* PhysicalDefenceLine(std::string* out);
    virtual std::string* MagicalDefenceLine(std::string* out);
    virtual std::string* FightLine(std::string* out);
    virtual std::string* HpLevelLine(std::string* out);
    virtual std::string* HpRegenLine(std::string* out);
    virtual std::string* MpLevelLine(std::string* out);
    virtual std::string* MpRegenLine(std::string* out);
    virtual std::string* SpRegenLine(std::string* out);
    virtual std::string* PhysicalAttackLevelLine(std::string* out);
    virtual std::string* MagicalAttackLevelLine(std::string* out);
    virtual std::string* PhysicalHitLine(std::string* out);
    virtual std::string* MagicalHitLine(std::string* out);
    virtual std::string* PhysicalDodgeLine(std::string* out);
    virtual std::string* MagicalDodgeLine(std::string* out);
    virtual std::string* PhysicalCriticalLine(std::string* out);
    virtual std::string* MagicalCriticalLine(std::string* out);
    virtual std::string* AttackSpeedLine(std::string* out);
    virtual std::string* PhysicalToughLine(std::string* out);
    virtual std::string* MagicalToughLine(std::string* out);
    virtual std::string* MoveSpeedLine(std::string* out);
    virtual std::string* ImmuneLine(std::string* out);
    virtual std::string* ReputationGainLine(std::string* out);
    virtual std::string* SuiteLines(std::string* out);
    virtual std::string* FellowEquipDefendLine(std::string* out);
    virtual std::string* FellowEquipRefineKeepLine(std::string* out);
    virtual std::string* FellowEquipEnergyUpLine(std::string* out);
    virtual std::string* FellowEquipMoodLowerLine(std::string* out);
    virtual std::string* FellowEquipCropLine(std::string* out);
    virtual std::string* FellowEquipMoodUpLine(std::string* out);
    virtual std::string* FellowTotalLevelLine(std::string* out);
    virtual std::string* FellowLevelLine(std::string* out);
    virtual std::string* FellowExpLine(std::string* out);
    virtual std::string* FellowUpgradeExpLine(std::string* out);
    virtual std::string* FellowEnergyLine(std::string* out);
    virtual std::string* FellowStatusLine(std::string* out);
    virtual std::string* FellowMoodLine(std::string* out);
    virtual std::string* FellowStovesLine(std::string* out);
    virtual std::string* FellowEquipSlotsALine(std::string* out);
    virtual std::string* FellowEquipSlotsBLine(std::string* out);
    virtual std::string* FellowEquipSlotsCLine(std::string* out);
    virtual std::string* UseLine(std::string* out);
    virtual std::string* AvailableTimeLine(std::string* out);
    virtual std::string* GroupStackLine(std::string* out);
    virtual std::string* ItemLevelLine(std::string* out);
    virtual std::string* AppraiseLine(std::string* out);
    virtual std::string* SellPriceLine(std::string* out);
    virtual std::string* TrumpMixAddLine(std::string* out);
    virtual std::string* TrumpMixRangeLowLine(std::string* out);
    virtual std::string* TrumpMixRangeUpLine(std::string* out);
    virtual std::string* DescriptionLines(std::string* out);
    virtual std::string* SpellBookLines(std::string* out);
    virtual std::string* RecipeLines(std::string* out);
    virtual std::string* FellowFeedLines(std::string* out);
    virtual std::string* StallHoldLine(std::string* out);
    virtual std::string* SpeakerTimeLine(std::string* out);
    virtual std::string* HangUpTimeLine(std::string* out);
    virtual std::string* RemainEnergyLines(std::string* out);
    virtual std::string* ExtraLines(std::string* out);
    virtual std::string* StarLine(std::string* out);

    // Lines the orders call directly.
    std::string* PowerLine(std::string* out);
    std::string* MagicItemLine(std::string* out);
    std::string* InlayLines(std::string* out);
    std::string* TaoAddLine(std::string* out);
    std::string* CooldownLine(std::string* out);

    // The template's tooltip: empty without a template; kind 64 shows only its name and description.
    std::string* Build(std::string* out);
    std::string* BuildSimple(std::string* out);

    // Stores the template; for a partner item (kind 47) also its partner template.
    void SetTemplate(const ItemTemplate* item);
    // Stores the attribute record; the bonus record becomes the record's enhancement, or null.
    void SetSource(const ItemAttributeRecord* source);
    void SetBonusRecord(const ItemBonusRecord* bonus) { bonusRecord_ = bonus; }
    void SetEquipped(int flag) { equipped_ = flag; }
    void SetViewedPlayer(bool viewed) { viewedPlayer_ = viewed ? 1 : 0; }

    // Equipment (1) or partner item (47).
    bool IsEquipKind() const;
    // Clears the 32 entries of equipment and applies the bonus record's pairs in order.
    void PrepareBonuses();
    // An attribute number outside 0..31 changes nothing; a value of 0 or below keeps the entry's text.
    void SetBonusEntry(AttributeBonusEntry* entries, int attribute, float value);

    const ItemTemplate* GetTemplate() const { return item_; }
    const PartnerTemplate* GetPartnerTemplate() const { return partner_; }
    const AttributeBonusEntry& GetBonusEntry(int attribute) const { return bonuses_[attribute]; }

protected:
    // Shared pieces of the lines.
    std::string* AttributeLine(std::string* out, float value, const char* intKey, const char* percentKey, int entry);
    void AppendFloatText(RichTextBuilder& to, const char* key, float value, std::uint32_t color);
    std::string* JewelLine(std::string* out, std::int32_t jewelId);
    std::wstring JewelEffectText(const ItemTemplate* jewel, bool& first);
    void AppendListItem(std::wstring& list, const char* key, std::int32_t value, bool& first);
    std::string* MagicItemLineOf(std::string* out, std::int32_t bonusId);
    std::string* BindText(std::string* out, int bindKind);
    std::string* RecoverUseLine(std::string* out);
    std::string* EnergyUseLines(std::string* out);
    std::string* PriceLine(std::string* out, std::int32_t price, std::int32_t currency);
    std::string* AppraisePriceLine(std::string* out, std::int32_t price, std::int32_t currency);
    std::string* BusinessPriceLine(std::string* out);
    std::string* StarLineOf(std::string* out, int count);
    // The line of a key formatted with the values, one String element.
    template <typename... Args>
    std::string* FormatLine(std::string* out, const char* key, std::uint32_t color, const Args&... args);
    // The experience at which partner level n ends; 0 below level 0 and without its row.
    static std::int64_t FellowLevelExp(int level);
    static const PlayerRecord* LocalPlayer();

    const ItemTemplate* item_ = nullptr;
    const PartnerTemplate* partner_ = nullptr;
    const ItemAttributeRecord* source_ = nullptr;
    const ItemBonusRecord* bonusRecord_ = nullptr;
    AttributeBonusEntry bonuses_[kBonusCount];
    std::int32_t equipped_ = 0;
    std::uint8_t viewedPlayer_ = 0;

private:
    // Templates whose tooltips are being built further up a recipe chain.
    std::vector<std::int32_t> recipeChain_;
};

// The text of "IDS_HINT_ITEM_JEWEL_TYPE_<type>" for a jewel type 0..80, else empty.
std::wstring JewelTypeText(int type);

#include "game/hints/HintText.h"

template <typename... Args>
std::string* ItemHint::FormatLine(std::string* out, const char* key, std::uint32_t color, const Args&... args) {
    return TextLine(out, hints::FormatKeyW(key, args...), color);
}
