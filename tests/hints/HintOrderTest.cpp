// The orders of the text operations: every virtual line is asked in its place (absent lines too), and the
// lines of a well-filled item come out in the order of the table, absent lines named where they stand.
#include <gtest/gtest.h>

#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "HintFixture.h"
#include "HintItems.h"
#include "datalayer/CDataTemplate.h"
#include "game/hints/FellowHint.h"

using namespace hinttest;

namespace {

// The virtual lines of the template order, as `ItemHint::Build` asks them.
#define HINT_TEMPLATE_VIRTUAL_LINES(X) \
    X(NameLine)                        \
    X(StarLine)                        \
    X(KindLine)                        \
    X(ExistTimeLine)                   \
    X(BindLine)                        \
    X(LimitLine)                       \
    X(IntonateLine)                    \
    X(ProfessionLine)                  \
    X(GenderLine)                      \
    X(LevelRequirementLine)            \
    X(ReputationRequirementLine)       \
    X(TitleRequirementLine)            \
    X(SpellRequirementLine)            \
    X(EquipKindLine)                   \
    X(DurabilityLine)                  \
    X(PhysicalAttackLine)              \
    X(MagicalAttackLine)               \
    X(PhysicalDefenceLine)             \
    X(MagicalDefenceLine)              \
    X(FightLine)                       \
    X(HpLevelLine)                     \
    X(HpRegenLine)                     \
    X(MpLevelLine)                     \
    X(MpRegenLine)                     \
    X(SpRegenLine)                     \
    X(PhysicalAttackLevelLine)         \
    X(MagicalAttackLevelLine)          \
    X(PhysicalHitLine)                 \
    X(MagicalHitLine)                  \
    X(PhysicalDodgeLine)               \
    X(MagicalDodgeLine)                \
    X(PhysicalCriticalLine)            \
    X(MagicalCriticalLine)             \
    X(AttackSpeedLine)                 \
    X(PhysicalToughLine)               \
    X(MagicalToughLine)                \
    X(MoveSpeedLine)                   \
    X(ImmuneLine)                      \
    X(ReputationGainLine)              \
    X(SuiteLines)                      \
    X(FellowEquipDefendLine)           \
    X(FellowEquipRefineKeepLine)       \
    X(FellowEquipEnergyUpLine)         \
    X(FellowEquipMoodLowerLine)        \
    X(FellowEquipCropLine)             \
    X(FellowEquipMoodUpLine)           \
    X(FellowTotalLevelLine)            \
    X(FellowLevelLine)                 \
    X(FellowExpLine)                   \
    X(FellowUpgradeExpLine)            \
    X(FellowEnergyLine)                \
    X(FellowStatusLine)                \
    X(FellowMoodLine)                  \
    X(FellowStovesLine)                \
    X(FellowEquipSlotsALine)           \
    X(FellowEquipSlotsBLine)           \
    X(FellowEquipSlotsCLine)           \
    X(UseLine)                         \
    X(AvailableTimeLine)               \
    X(GroupStackLine)                  \
    X(ItemLevelLine)                   \
    X(AppraiseLine)                    \
    X(SellPriceLine)                   \
    X(TrumpMixAddLine)                 \
    X(TrumpMixRangeLowLine)            \
    X(TrumpMixRangeUpLine)             \
    X(DescriptionLines)                \
    X(SpellBookLines)                  \
    X(RecipeLines)                     \
    X(FellowFeedLines)                 \
    X(StallHoldLine)                   \
    X(SpeakerTimeLine)                 \
    X(HangUpTimeLine)                  \
    X(RemainEnergyLines)               \
    X(ExtraLines)

// Records each virtual line it is asked for, then answers as the real line does.
template <class Base>
class SpyHint : public Base {
public:
// Makes one override per line name. The name is stored before the real line runs, so a line that
// adds no text is still recorded, and a spied line called from within another would follow its
// caller. The qualified Base::Name call bypasses virtual dispatch; a plain call would come back to
// this override without end. The override keyword stops the build when Base has no virtual line of
// that name and signature.
#define SPY_LINE(Name)                             \
    std::string* Name(std::string* out) override { \
        asked.push_back(#Name);                    \
        return Base::Name(out);                    \
    }
    // Expands to 75 overrides. The order of the list has no effect on the tests, since asked is
    // filled in the order of the calls: the list puts SpeakerTimeLine after StallHoldLine, while
    // the expected calls have it right after AvailableTimeLine. A virtual line that is missing
    // from the list goes unrecorded, so a new one must be added there before a test can notice it.
    // Every Base used with the spy must offer all the listed lines.
    HINT_TEMPLATE_VIRTUAL_LINES(SPY_LINE)
#undef SPY_LINE
    std::vector<std::string> asked;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own while they keep the
// login and label helpers.
class HintOrderTest : public HintFixture {};

// Checks the calls and not the text: the spy's record is compared, and the markup that GetText
// leaves in out is not looked at. This catches a line moved among lines that are absent for the
// item, which the label tests below cannot see because an absent line leaves no trace in the
// markup.
TEST_F(HintOrderTest, TemplateBuildAsksEveryVirtualLineInItsPlace) {
    // Holds 72 of the 75 spied names. The other three, PhysicalToughLine, MagicalToughLine and
    // FellowFeedLines, are spied all the same, so a call to one of them would add an entry and
    // fail the comparison. A new virtual line in the template order needs an entry both here, at
    // its place, and in the macro list.
    const std::vector<std::string> expected = {"NameLine",
                                               "StarLine",
                                               "KindLine",
                                               "ExistTimeLine",
                                               "BindLine",
                                               "LimitLine",
                                               "IntonateLine",
                                               "ProfessionLine",
                                               "GenderLine",
                                               "LevelRequirementLine",
                                               "ReputationRequirementLine",
                                               "TitleRequirementLine",
                                               "SpellRequirementLine",
                                               "EquipKindLine",
                                               "DurabilityLine",
                                               "PhysicalAttackLine",
                                               "MagicalAttackLine",
                                               "PhysicalDefenceLine",
                                               "MagicalDefenceLine",
                                               "FightLine",
                                               "HpLevelLine",
                                               "HpRegenLine",
                                               "MpLevelLine",
                                               "MpRegenLine",
                                               "SpRegenLine",
                                               "PhysicalAttackLevelLine",
                                               "MagicalAttackLevelLine",
                                               "PhysicalHitLine",
                                               "MagicalHitLine",
                                               "PhysicalDodgeLine",
                                               "MagicalDodgeLine",
                                               "PhysicalCriticalLine",
                                               "MagicalCriticalLine",
                                               "AttackSpeedLine",
                                               "MoveSpeedLine",
                                               "ImmuneLine",
                                               "ReputationGainLine",
                                               "SuiteLines",
                                               "FellowTotalLevelLine",
                                               "FellowLevelLine",
                                               "FellowExpLine",
                                               "FellowUpgradeExpLine",
                                               "FellowEnergyLine",
                                               "FellowStatusLine",
                                               "FellowMoodLine",
                                               "FellowStovesLine",
                                               "FellowEquipSlotsALine",
                                               "FellowEquipSlotsBLine",
                                               "FellowEquipSlotsCLine",
                                               "FellowEquipDefendLine",
                                               "FellowEquipRefineKeepLine",
                                               "FellowEquipEnergyUpLine",
                                               "FellowEquipMoodLowerLine",
                                               "FellowEquipCropLine",
                                               "FellowEquipMoodUpLine",
                                               "UseLine",
                                               "AvailableTimeLine",
                                               "SpeakerTimeLine",
                                               "GroupStackLine",
                                               "ItemLevelLine",
                                               "AppraiseLine",
                                               "SellPriceLine",
                                               "TrumpMixAddLine",
                                               "TrumpMixRangeLowLine",
                                               "TrumpMixRangeUpLine",
                                               "DescriptionLines",
                                               "SpellBookLines",
                                               "RecipeLines",
                                               "StallHoldLine",
                                               "HangUpTimeLine",
                                               "RemainEnergyLines",
                                               "ExtraLines"};
    // A jewel shows few lines, yet every line is asked; the toughness lines and the partner food are not.
    SpyHint<ItemHint> hint;
    // 30101 is also the jewel that HelmSource and HelmInstance put in their first socket; here it
    // is the item being described.
    hint.SetTemplate(g_pDataTemplate->GetItemTemplate(30101));
    std::string out;
    // The record fills during this call. A second GetText on the same spy would append to asked,
    // because nothing clears it, so each check uses a new spy and calls GetText once.
    hint.GetText(&out);
    // Whole vectors are compared, so a missing, extra, repeated or swapped call fails, not just a
    // wrong set of names.
    EXPECT_EQ(hint.asked, expected);

    // Kind 64: the name and the description only.
    SpyHint<ItemHint> simple;
    // A new spy starts with an empty record, so the names of the jewel's lines do not mix with
    // these.
    simple.SetTemplate(g_pDataTemplate->GetItemTemplate(26401));
    simple.GetText(&out);
    // Being asked is what counts here. The other lines must not be called at all for this
    // template; it would not be enough for them to be called and come out empty.
    EXPECT_EQ(simple.asked, (std::vector<std::string>{"NameLine", "DescriptionLines"}));
}

// Rows: the line in its place and the label it shows for the item ("" when absent for it).
struct Row {
    // Only for the reader: Shown does not read it, so a wrong name here fails no test. That is why
    // some rows use free text such as "partner lines" or "slots A", one of them standing for a
    // whole group of absent lines, and why a line that adds several paragraphs has several rows.
    const char* line;
    // Must match what Labels makes of the paragraph: "img", "spr" or "timer" for those elements,
    // otherwise the text before the first '('. A text HINT_ITEM_LEVEL(3) would be written as
    // HINT_ITEM_LEVEL, so the values in brackets are not compared. Use "" for an absent line and
    // not a null pointer, because Shown reads the first character.
    const char* label;
};

// Turns a table into the list that Labels should return, keeping the order and dropping rows with
// an empty label. For example, the rows "Suited Helm", "" and "HINT_ITEM_BIND_PICK" give two
// labels. The position of an empty row is thus not checked, but if its line did appear, Labels
// would return one label too many and the comparison would fail.
std::vector<std::string> Shown(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows)
        if (*r.label) out.push_back(r.label);
    // The result has no empty strings, while Labels returns "" for an empty paragraph or one that
    // starts with an unknown element. Such a paragraph in the markup therefore makes the
    // comparison fail.
    return out;
}

// Reads the helm as a template together with a separate attribute source. No piece is worn and no
// shop is open in this test, so the rows differ from those of the owned helm further down.
TEST_F(HintOrderTest, TemplateLinesOfTheSuitedHelm) {
    // The character has profession 2 and is female, while the rows expect HINT_SPELL_RACEprof1 and
    // HINT_ITEM_MALE. The requirement lines must show even to a character who differs from them.
    // Spirit and rank keep the defaults of Login, 50 and 0.
    Login(2, 2, 30);
    // Here bonusId carries the stars (701) and magicBonusId the magic item (702). The owned helm's
    // record uses its bonusId for 702 and has starBonusId for 701, so the two helpers cannot be
    // filled by copying one field to the other by name.
    const ItemAttributeRecord source = HelmSource();
    // These 70 rows give 45 labels and 25 absences. PowerLine, MagicItemLine, InlayLines,
    // TaoAddLine and CooldownLine are not in the spy's list, so the test above cannot place them;
    // this table fixes the places of the first four by their labels. InlayLines gives one image
    // for each of the three opened sockets, the empty middle one included, and then two lines of
    // text. SuiteLines gives seven paragraphs: the suite name, four pieces and two descriptions.
    const std::vector<Row> rows = {{"NameLine", "Suited Helm"},
                                   {"StarLine", "spr"},
                                   {"KindLine", "Equipment"},
                                   {"PowerLine", "HINT_EQUIP_POW"},
                                   {"ExistTimeLine", ""},
                                   {"BindLine", "HINT_ITEM_BIND_PICK"},
                                   {"LimitLine", ""},
                                   {"IntonateLine", ""},
                                   {"ProfessionLine", "HINT_SPELL_RACEprof1"},
                                   {"GenderLine", "HINT_ITEM_MALE"},
                                   {"LevelRequirementLine", "HINT_ITEM_REQUIRED_LEVEL1"},
                                   {"ReputationRequirementLine", "HINT_SPELL_REQ_REPUT"},
                                   {"TitleRequirementLine", ""},
                                   {"SpellRequirementLine", ""},
                                   {"EquipKindLine", "Helm"},
                                   {"DurabilityLine", "HINT_ITEM_TEMPLATE_FRAY"},
                                   {"PhysicalAttackLine", "HINT_ITEM_PHYSICAL_ATTACK"},
                                   {"MagicalAttackLine", ""},
                                   {"PhysicalDefenceLine", "HINT_ITEM_PHYSICAL_DEF"},
                                   {"MagicalDefenceLine", "HINT_ITEM_MAGICAL_DEF"},
                                   {"MagicItemLine", "HINT_ITEM_MAGICITEMThunder Charm"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "HINT_ITEM_EQUIP_EMBED_HINT"},
                                   {"InlayLines", "HINT_ITEM_INLAY_TAO_ADD"},
                                   {"TaoAddLine", "HINT_ITEM_TAO_ADD"},
                                   {"FightLine", "HINT_ITEM_EQUIP_FIGHT"},
                                   {"HpLevelLine", "HINT_ITEM_EQUIP_HP_LEVEL"},
                                   {"HpRegenLine", "HINT_ITEM_EQUIP_HP_REG_SPEED"},
                                   {"MpLevelLine", "HINT_ITEM_EQUIP_MP_LEVEL_PST"},
                                   {"MpRegenLine", "HINT_ITEM_EQUIP_MP_REG_SPEED"},
                                   {"SpRegenLine", "HINT_ITEM_EQUIP_SP_REG_SPEED"},
                                   {"PhysicalAttackLevelLine", "HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL"},
                                   {"MagicalAttackLevelLine", ""},
                                   {"PhysicalHitLine", "HINT_ITEM_EQUIP_PHY_HIT_LEVEL"},
                                   {"MagicalHitLine", ""},
                                   {"PhysicalDodgeLine", ""},
                                   {"MagicalDodgeLine", ""},
                                   {"PhysicalCriticalLine", "HINT_ITEM_EQUIP_PHY_BIGHIT_LEVEL"},
                                   {"MagicalCriticalLine", ""},
                                   {"AttackSpeedLine", "HINT_ITEM_EQUIP_ATTACK_SPEED_LEVEL"},
                                   {"MoveSpeedLine", "HINT_ITEM_EQUIP_INC_MOVE_SPEED_PST"},
                                   {"ImmuneLine", "HINT_ITEM_EQUIP_INC_IMMUNE"},
                                   {"ReputationGainLine", "HINT_ITEM_EQUIP_INC_REPUT_SPEC"},
                                   {"SuiteLines", "HINT_ITEM_EQUIP_SUITE_NAME_FMT"},
                                   {"SuiteLines", "Suited Helm"},
                                   {"SuiteLines", "Suited Mail"},
                                   {"SuiteLines", "Suited Boots"},
                                   {"SuiteLines", "Suited Charm"},
                                   {"SuiteLines", "HINT_ITEM_EQUIP_SUITE_DESC_FMT"},
                                   {"SuiteLines", "HINT_ITEM_EQUIP_SUITE_DESC_FMT"},
                                   {"partner lines", ""},
                                   {"UseLine", ""},
                                   {"CooldownLine", ""},
                                   {"AvailableTimeLine", ""},
                                   {"SpeakerTimeLine", ""},
                                   {"GroupStackLine", ""},
                                   {"ItemLevelLine", "HINT_ITEM_LEVEL"},
                                   {"AppraiseLine", ""},
                                   {"SellPriceLine", "HINT_ITEM_PRICE"},
                                   {"trump mix lines", ""},
                                   {"DescriptionLines", "Forged in fire"},
                                   {"DescriptionLines", "Worn by guards"},
                                   {"SpellBookLines", ""},
                                   {"RecipeLines", ""},
                                   {"StallHoldLine", ""},
                                   {"HangUpTimeLine", ""},
                                   {"RemainEnergyLines", ""},
                                   {"ExtraLines", ""}};
    // The plain hint is used and not the spy, since this test judges the finished markup and not
    // the calls.
    ItemHint hint;
    hint.SetTemplate(g_pDataTemplate->GetItemTemplate(10101));
    // Passed by address, so source has to stay alive until the text is built; as a local declared
    // earlier it outlives the hint.
    hint.SetSource(&source);
    std::string out;
    // GetText hands back a pointer to the text, which is read here directly. Labels keeps one
    // entry per paragraph, so this compares the number of paragraphs as well as their order.
    EXPECT_EQ(Labels(*hint.GetText(&out)), Shown(rows));
}

// Covers the second order, that of an owned item. It has lines the template order lacks, such as
// the equipped mark, the remaining time, the repair price and the forger, and then uses the spy to
// check which shared lines this order asks.
TEST_F(HintOrderTest, InstanceLinesOfTheOwnedHelm) {
    Login(2, 2, 30);
    DlgNpcShop shop;
    shop.Show(1);
    // Together with the open shop this is the state in which the table expects
    // HINT_ITEM_REPAIRPRICE right after the durability. The hint is not handed the shop, so the
    // shop must be open and in this mode before GetText runs, and it must still exist then.
    shop.SetRepairMode(true);
    // Several rows below rest on this record: the bound flag gives HINT_ITEM_BIND where the
    // template showed HINT_ITEM_BIND_PICK, and the timed flag with 600 seconds left gives the
    // "timer" paragraph. Its own attributes replace those of the template in places: the physical
    // dodge line appears and the physical critical line goes.
    const ItemInstanceRecord helm = HelmInstance();
    // 78 rows. The four images of InlayLines stand for all four sockets although only two are
    // opened, whereas the template table has images for the opened ones only. No
    // HINT_ITEM_INLAY_TAO_ADD follows them here. The forger's row shows just the key, because
    // Labels cuts at the bracket; how the special characters of the name are written is compared
    // by the golden files and not by this table.
    const std::vector<Row> rows = {{"EquippedLine", "HINT_ITEM_DRESSING"},
                                   {"NameLine", "Suited Helm"},
                                   {"InstanceStarLine", "spr"},
                                   {"KindLine", "Equipment"},
                                   {"PowerLine", "HINT_EQUIP_POW"},
                                   {"RemainTimeLine", "timer"},
                                   {"BindLine", "HINT_ITEM_BIND"},
                                   {"BusinessTicketLine", ""},
                                   {"LimitLine", ""},
                                   {"IntonateLine", ""},
                                   {"ProfessionLine", "HINT_SPELL_RACEprof1"},
                                   {"GenderLine", "HINT_ITEM_MALE"},
                                   {"LevelRequirementLine", "HINT_ITEM_REQUIRED_LEVEL1"},
                                   {"ReputationRequirementLine", "HINT_SPELL_REQ_REPUT"},
                                   {"TitleRequirementLine", ""},
                                   {"SpellRequirementLine", ""},
                                   {"EquipKindLine", "Helm"},
                                   {"DurabilityLine", "HINT_ITEM_FRAY"},
                                   {"RepairPriceLine", "HINT_ITEM_REPAIRPRICE"},
                                   {"PhysicalAttackLine", "HINT_ITEM_PHYSICAL_ATTACK"},
                                   {"MagicalAttackLine", ""},
                                   {"PhysicalDefenceLine", "HINT_ITEM_PHYSICAL_DEF"},
                                   {"MagicalDefenceLine", "HINT_ITEM_MAGICAL_DEF"},
                                   {"MagicItemLine", "HINT_ITEM_MAGICITEMThunder Charm"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "img"},
                                   {"InlayLines", "HINT_ITEM_EQUIP_EMBED_HINT"},
                                   {"TaoAddLine", "HINT_ITEM_TAO_ADD"},
                                   {"FightLine", "HINT_ITEM_EQUIP_FIGHT"},
                                   {"HpLevelLine", "HINT_ITEM_EQUIP_HP_LEVEL"},
                                   {"HpRegenLine", "HINT_ITEM_EQUIP_HP_REG_SPEED"},
                                   {"MpLevelLine", "HINT_ITEM_EQUIP_MP_LEVEL_PST"},
                                   {"MpRegenLine", "HINT_ITEM_EQUIP_MP_REG_SPEED"},
                                   {"SpRegenLine", "HINT_ITEM_EQUIP_SP_REG_SPEED"},
                                   {"PhysicalAttackLevelLine", "HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL_PST"},
                                   {"MagicalAttackLevelLine", ""},
                                   {"PhysicalHitLine", "HINT_ITEM_EQUIP_PHY_HIT_LEVEL"},
                                   {"MagicalHitLine", ""},
                                   {"PhysicalDodgeLine", "HINT_ITEM_EQUIP_PHY_DODGE_LEVEL"},
                                   {"MagicalDodgeLine", ""},
                                   {"PhysicalCriticalLine", ""},
                                   {"MagicalCriticalLine", ""},
                                   {"AttackSpeedLine", "HINT_ITEM_EQUIP_ATTACK_SPEED_LEVEL"},
                                   {"MoveSpeedLine", "HINT_ITEM_EQUIP_INC_MOVE_SPEED_PST"},
                                   {"ImmuneLine", "HINT_ITEM_EQUIP_INC_IMMUNE"},
                                   {"ReputationGainLine", "HINT_ITEM_EQUIP_INC_REPUT_SPEC"},
                                   {"SuiteLines", "HINT_ITEM_EQUIP_SUITE_NAME_FMT"},
                                   {"SuiteLines", "Suited Helm"},
                                   {"SuiteLines", "Suited Mail"},
                                   {"SuiteLines", "Suited Boots"},
                                   {"SuiteLines", "Suited Charm"},
                                   {"SuiteLines", "HINT_ITEM_EQUIP_SUITE_DESC_FMT"},
                                   {"SuiteLines", "HINT_ITEM_EQUIP_SUITE_DESC_FMT"},
                                   {"partner equipment lines", ""},
                                   {"PetLine", ""},
                                   {"UseLine", ""},
                                   {"PartnerExpLine", ""},
                                   {"CooldownLine", ""},
                                   {"AvailableTimeLine", ""},
                                   {"SpeakerTimeLine", ""},
                                   {"GroupStackLine", ""},
                                   {"ForgeLine", "HINT_ITEM_FORGE_WHO"},
                                   {"ItemLevelLine", "HINT_ITEM_LEVEL"},
                                   {"AppraiseLine", ""},
                                   {"SellPriceLine", "HINT_ITEM_PRICE"},
                                   {"trump mix lines", ""},
                                   {"DescriptionLines", "Forged in fire"},
                                   {"DescriptionLines", "Worn by guards"},
                                   {"SpellBookLines", ""},
                                   {"RecipeLines", ""},
                                   {"MemoryItemLine", ""},
                                   {"StallHoldLine", ""},
                                   {"FellowFeedLines", ""},
                                   {"HangUpTimeLine", ""},
                                   {"RemainEnergyLines", ""},
                                   {"ExtraLines", ""}};
    ItemInstanceHint hint;
    // No SetTemplate call is needed: the record carries templateId 10101, and the template's
    // lines, such as the name and the description, are expected from that alone.
    hint.SetInstance(&helm);
    // Gives the first row, HINT_ITEM_DRESSING. The flag is set on the hint by its caller; the test
    // does not put the helm into the equipment container.
    hint.SetEquipped(1);
    std::string out;
    // out is free for use again after this line, because Labels returns strings of its own.
    EXPECT_EQ(Labels(*hint.GetText(&out)), Shown(rows));

    // The instance order asks the partner food but none of the partner status lines.
    SpyHint<ItemInstanceHint> spy;
    // The spy is left without the equipped flag. None of the three names checked below is the
    // equipped line, and that line is not in the spy's list either.
    spy.SetInstance(&helm);
    spy.GetText(&out);
    // The helm shows no partner food, so its row above is empty and the markup cannot tell whether
    // the line was asked. Only the spy can prove the call.
    EXPECT_NE(std::find(spy.asked.begin(), spy.asked.end(), "FellowFeedLines"), spy.asked.end());
    // One name stands for the whole group of partner status lines here; the others are spied too
    // but are not checked one by one.
    EXPECT_EQ(std::find(spy.asked.begin(), spy.asked.end(), "FellowLevelLine"), spy.asked.end());
    // The owned helm takes its stars from InstanceStarLine. If the template's StarLine were asked
    // as well, the item could show its stars twice. InstanceStarLine is not in the spy's list, so
    // its own place is fixed by the "spr" row of the table.
    EXPECT_EQ(std::find(spy.asked.begin(), spy.asked.end(), "StarLine"), spy.asked.end());
}

// Covers two hints with orders of their own, for a talisman and for a partner. Both are judged by
// their labels alone, so the places of their absent lines are written down in the tables but not
// checked.
TEST_F(HintOrderTest, TalismanAndPartnerOrders) {
    // The character's level of 20 and spirit of 10 are lower than in the helm tests, and the
    // talisman record has level 25. The requirement and spirit lines are still expected in full.
    Login(1, 1, 20, 10);
    // Sets every aptitude to 2000, the same value as in the golden talisman cases, so a failure
    // here can be compared with their markup.
    const TrumpRecord trump = hinttest::Talisman(2000);
    // The item and the trump record share the key "trump-0001". Keep the two helpers in step,
    // since they describe one talisman from two sides: the item in the bag and its trump data.
    const ItemInstanceRecord item = TalismanItem();
    // The plain class is used, so the grade follows from the aptitudes. The class with ForceGrade
    // is only needed for grades that no aptitudes give.
    TalismanHint talisman;
    talisman.SetInstance(&item);
    // The level, aptitude, property and spell rows rest on this record, as the item record holds
    // only a template id and a guid.
    talisman.SetTrump(&trump);
    // AptitudeLine and PropertyLine each have five rows in the same sequence: physical attack,
    // magic attack, physical defence, magic defence, hp. SpellLines has one image because the
    // record holds one spell, in slot 1; a spell need not sit in the first slot to be shown.
    // EquippedLine is empty since SetEquipped is not called. StarLine and InstanceStarLine both
    // have a place in this order, but only the first shows.
    const std::vector<Row> talismanRows = {{"EquippedLine", ""},
                                           {"NameLine", "Jade Talisman"},
                                           {"StarLine", "spr"},
                                           {"LevelLine", "DLG_PROPERTY_TALISMAN_LEVEL"},
                                           {"InstanceStarLine", ""},
                                           {"RemainTimeLine", ""},
                                           {"BindLine", ""},
                                           {"AttackLine", "DLG_PROPERTY_TALISMAN_ATTACK"},
                                           {"GeniusLine", "DLG_PROPERTY_TALISMAN_GENIUS"},
                                           {"BusinessTicketLine", ""},
                                           {"LimitLine", ""},
                                           {"ProfessionLine", ""},
                                           {"GenderLine", ""},
                                           {"LevelRequirementLine", "HINT_ITEM_REQUIRED_LEVEL1"},
                                           {"ReputationRequirementLine", ""},
                                           {"TitleRequirementLine", ""},
                                           {"SpellRequirementLine", ""},
                                           {"TypeLine", "DLG_PROPERTY_TALISMAN_TYPE"},
                                           {"MixingLimitLine", "HINT_TRUMP_MIXLIMIT_1"},
                                           {"SpiritConsumeLine", "DLG_PROPERTY_TALISMAN_SPIRIT_CONSUME"},
                                           {"ComposeTimesLine", "DLG_PROPERTY_TALISMAN_COMPOSE_TIMES"},
                                           {"RemainComposeTimesLine", "DLG_PROPERTY_TALISMAN_REMAIN_COMPOSE_TIMES"},
                                           {"AptitudeLine", "DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK"},
                                           {"AptitudeLine", "DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK"},
                                           {"AptitudeLine", "DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF"},
                                           {"AptitudeLine", "DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF"},
                                           {"AptitudeLine", "DLG_PROPERTY_TALISMAN_APTITUDE_HP"},
                                           {"PropertyLine", "DLG_PROPERTY_TALISMAN_PHYSICAL_ATTACK"},
                                           {"PropertyLine", "DLG_PROPERTY_TALISMAN_MAGIC_ATTACK"},
                                           {"PropertyLine", "DLG_PROPERTY_TALISMAN_PHYSICAL_DEF"},
                                           {"PropertyLine", "DLG_PROPERTY_TALISMAN_MAGIC_DEF"},
                                           {"PropertyLine", "DLG_PROPERTY_TALISMAN_HP_REGAIN"},
                                           {"SpellLines", "img"},
                                           {"equipment lines", ""},
                                           {"UseLine", ""},
                                           {"CooldownLine", ""},
                                           {"AvailableTimeLine", ""},
                                           {"GroupStackLine", ""},
                                           {"ForgeLine", ""},
                                           {"ItemLevelLine", ""},
                                           {"AppraiseLine", ""},
                                           {"SellPriceLine", "HINT_ITEM_CANT_SALE"},
                                           {"DescriptionLines", ""},
                                           {"SpellBookLines", ""},
                                           {"RecipeLines", ""},
                                           {"ExtraLines", ""}};
    std::string out;
    // The values 30, 40, 10, 12 and 5 of the properties are not compared here, only that each line
    // shows and in which order.
    EXPECT_EQ(Labels(*talisman.GetText(&out)), Shown(talismanRows));

    // The default name holds XML specials, and Labels does not turn entities back into characters.
    // A plain name lets the table give the label as it is read.
    const PartnerRecord fox = Fox("Fox");
    FellowHint fellow;
    // Must be the template named by the record's templateId, 24701, because the hint gets the two
    // separately and the test would otherwise describe a mixed partner.
    fellow.SetTemplate(g_pDataTemplate->GetItemTemplate(24701));
    fellow.SetFellow(&fox);
    // A partner hint has the equipped line too, and it stands first as in the owned helm's table.
    fellow.SetEquipped(1);
    // 18 rows, of which 15 show. Of the four equipment rows only the head item appears: slot 0
    // holds 25101, the record helper sets nothing in slots 1 and 3, and the 99999 in slot 2 has no
    // template. An unknown id must therefore drop its line without leaving an empty paragraph,
    // which Labels would report as "".
    const std::vector<Row> fellowRows = {{"EquippedLine", "HINT_ITEM_DRESSING"},
                                         {"NameLine", "Fox"},
                                         {"KindLine", "Partner"},
                                         {"FellowTotalLevelLine", "HINT_FELLOW_TOTELEVEL"},
                                         {"level", "HINT_FELLOW_LEVEL"},
                                         {"experience", "HINT_FELLOW_EXP"},
                                         {"upgrade experience", "HINT_FELLOW_UPGRADEEXP"},
                                         {"energy", "HINT_FELLOW_ENERGY"},
                                         {"status", "HINT_FELLOW_STATUS"},
                                         {"mood", "HINT_FELLOW_MOOD"},
                                         {"stoves", "HINT_FELLOW_STOVES"},
                                         {"slots A", "HINT_FELLOW_EQUIPASLOTS"},
                                         {"slots B", "HINT_FELLOW_EQUIPBSLOTS"},
                                         {"slots C", "HINT_FELLOW_EQUIPCSLOTS"},
                                         {"head item", "HINT_FELLOW_HEADEQUIP"},
                                         {"back item", ""},
                                         {"upper limbs item (no template)", ""},
                                         {"lower limbs item", ""}};
    // out still holds the talisman's markup when this call starts. The match therefore also needs
    // the returned text to contain the partner's paragraphs alone, with nothing left over from the
    // earlier hint.
    EXPECT_EQ(Labels(*fellow.GetText(&out)), Shown(fellowRows));
}

} // namespace
