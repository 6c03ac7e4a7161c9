// The edge cases of the item tooltip lines, as tables: requirements and their colours, attribute values and
// bonuses, suites, durability and repair, memory maps, stars, chant times, recipes, prices, talismans,
// partners and the names that come from players.
#include <gtest/gtest.h>

#include <cstdint>

#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "HintFixture.h"
#include "HintItems.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CPlayerViewSpec.h"
#include "game/hints/FellowHint.h"
#include "game/hints/ShopGoodsHint.h"
#include "game/hints/TemplateItemHint.h"
#include "game/items/RandomGradeStyle.h"
#include "game/screens/TrumpExpHelpers.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichTooltip.h"

using namespace hinttest;

namespace {

// Opens the shared pieces of the lines to the tests.
class OpenItemHint : public ItemHint {
public:
    using ItemHint::BusinessPriceLine;
    using ItemHint::StarLineOf;
};

// Runs one line method through its member pointer. The method writes into the string it is given
// and returns a pointer to it, so the text is copied out here before the local string dies.
std::string Line(ItemHint& hint, std::string* (ItemHint::*line)(std::string*)) {
    std::string out;
    return *(hint.*line)(&out);
}

// A plain substring search, so a short piece matches anywhere in the markup, and an empty piece is
// found in any string. Callers that expect no line must test for emptiness instead.
bool Has(const std::string& markup, const std::string& piece) {
    return markup.find(piece) != std::string::npos;
}

// The opening of a String element in that colour followed by the text.
std::string Opened(std::uint32_t color, const std::string& text) {
    // The element head takes 48 characters plus the terminator, so 64 bytes hold it uncut. The odd
    // spacing around the equals signs is part of the expected markup and must stay, because the
    // tests compare it character by character.
    char head[64];
    std::snprintf(head, sizeof head, "<String color = \"0x%08x\" fontstyle= \"10000\">", color);
    return head + text;
}

// Because the element is closed directly after the text, a match also proves that nothing follows
// it. Opened is for texts whose tail is left open, such as the prerequisite line of a spell book.
std::string Colored(std::uint32_t color, const std::string& text) {
    return Opened(color, text) + "</String>";
}

// The named suite for all tests below. They rely on the fixture for the g_p... globals and for
// helpers such as Login and Wear, and create none of those objects themselves, apart from one test
// that reloads the data template.
class HintEdgeTest : public HintFixture {};

TEST_F(HintEdgeTest, BonusEntries) {
    // A fraction below 1 reads as a percentage, 0.5 as [+50%], while 1.0 already counts as a whole
    // point. With 12.4 only the text loses the fraction; the stored bonus keeps it.
    struct Case {
        int attribute;
        float value;
        const wchar_t* text;
        float bonus;
    } cases[] = {
        {3, 1.0f, L"[+1]", 1.0f}, {3, 0.5f, L"[+50%]", 0.5f}, {3, 12.4f, L"[+12]", 12.4f},
        {3, 0.0f, L"[+7]", 0.0f}, {3, -2.0f, L"[+7]", -2.0f}, // text kept, value taken
        {32, 5.0f, L"", 0.0f},    {-1, 5.0f, L"", 0.0f},
    };
    for (const Case& c : cases) {
        ItemHint hint;
        AttributeBonusEntry entries[ItemHint::kBonusCount];
        // A text is planted in entry 3 beforehand, so that the rows with 0 and -2 can show that
        // only the number is replaced.
        entries[3].text = L"[+7]";
        hint.SetBonusEntry(entries, c.attribute, c.value);
        // Attributes 32 and -1 lie outside the table. For them entry 0 is inspected instead, which
        // must still be empty with a bonus of 0.
        const int i = c.attribute >= 0 && c.attribute < 32 ? c.attribute : 0;
        EXPECT_EQ(entries[i].text, i == 3 ? std::wstring(c.text) : std::wstring()) << c.attribute << " " << c.value;
        EXPECT_FLOAT_EQ(entries[i].bonus, c.bonus) << c.attribute << " " << c.value;
    }
    // The later pair for one attribute wins; building again starts from empty entries.
    ItemHint hint;
    hint.SetTemplate(g_pDataTemplate->GetItemTemplate(10101));
    hint.SetBonusRecord(g_pDataTemplate->GetItemBonusTemplate(703));
    std::string out;
    hint.GetText(&out);
    // The second build would expose anything carried over from the first, for instance a text that
    // survives in an entry.
    hint.GetText(&out);
    EXPECT_EQ(hint.GetBonusEntry(1).text, L"[+9]");
    EXPECT_EQ(hint.GetBonusEntry(5).text, L"");
    // The instance prepares its entries when it is given its record.
    const ItemInstanceRecord helm = HelmInstance();
    ItemInstanceHint instance;
    instance.SetInstance(&helm);
    // No GetText comes before this, unlike for the plain ItemHint above: SetInstance alone must
    // have filled the entries.
    EXPECT_EQ(instance.GetBonusEntry(1).text, L"[+20]");
    EXPECT_EQ(instance.GetBonusEntry(5).text, L"[+10%]");
}

TEST_F(HintEdgeTest, RequirementsAndTheirColours) {
    // Gender mask 1 is male, 2 female and 3 both. A maximum level of -1 means no upper limit and
    // selects the text with a single number. In the profession mask bit n stands for profession n,
    // so 0x24 has bits 2 and 5 set; mask 1 gives no line, and mask 0 gives an empty paragraph.
    struct Case {
        const char* name;
        int genderMask, sex, levelMin, levelMax, level, professionMask;
        std::string* (ItemHint::*line)(std::string*);
        std::string expected; // "" = no line
    } cases[] = {
        {"both genders", 3, 1, 0, -1, 30, 1, &ItemHint::GenderLine, ""},
        {"no gender", 0, 1, 0, -1, 30, 1, &ItemHint::GenderLine, ""},
        {"male item, female player", 1, 2, 0, -1, 30, 1, &ItemHint::GenderLine, Colored(Hint::kRed, "HINT_ITEM_MALE")},
        {"female item, female player", 2, 2, 0, -1, 30, 1, &ItemHint::GenderLine,
         Colored(Hint::kWhite, "HINT_ITEM_FEMALE")},
        {"level 30 of 30+", 3, 1, 30, -1, 30, 1, &ItemHint::LevelRequirementLine,
         Colored(Hint::kWhite, "HINT_ITEM_REQUIRED_LEVEL1(30)")},
        {"no level", 3, 1, 0, -1, 30, 1, &ItemHint::LevelRequirementLine, ""},
        {"level 25 of 10-20", 3, 1, 10, 20, 25, 1, &ItemHint::LevelRequirementLine,
         Colored(Hint::kRed, "HINT_ITEM_REQUIRED_LEVEL(10-20)")},
        {"level 29 of 30+", 3, 1, 30, -1, 29, 1, &ItemHint::LevelRequirementLine,
         Colored(Hint::kRed, "HINT_ITEM_REQUIRED_LEVEL1(30)")},
        {"every profession", 3, 1, 0, -1, 30, 1, &ItemHint::ProfessionLine, ""},
        {"no profession", 3, 1, 0, -1, 30, 0, &ItemHint::ProfessionLine, "<Paragraph></Paragraph>"},
        {"professions 2 and 5", 3, 1, 0, -1, 30, 0x24, &ItemHint::ProfessionLine,
         "<Paragraph>" + Colored(Hint::kRed, "HINT_SPELL_RACEprof2") + Colored(Hint::kRed, ",prof5") + "</Paragraph>"},
    };
    for (const Case& c : cases) {
        // Each row logs in afresh because the colours come from comparing the item with the sex
        // and level of the local character.
        Login(1, c.sex, c.level);
        ItemTemplate t;
        t.kind = 1;
        t.genderMask = c.genderMask;
        t.levelMin = c.levelMin;
        t.levelMax = c.levelMax;
        t.professionMask = c.professionMask;
        ItemHint hint;
        hint.SetTemplate(&t);
        const std::string out = Line(hint, c.line);
        // The rfind at position 0 is a "starts with" test. Rows that expect nothing or already
        // carry their paragraph are compared as they stand; the others get the paragraph wrapped
        // around them here.
        if (c.expected.empty() || c.expected.rfind("<Paragraph>", 0) == 0)
            EXPECT_EQ(out, c.expected) << c.name;
        else
            EXPECT_EQ(out, "<Paragraph>" + c.expected + "</Paragraph>") << c.name;
    }
    // Without a local character the requirement lines stay away.
    FreeDataTemplate();
    // The data is loaded anew and nobody logs in afterwards, so there is no sex or level to
    // compare with.
    InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(PathOf("")));
    ItemTemplate t;
    // Both requirements are real ones that would give a line with a character present, so an empty
    // result can only come from the missing character.
    t.genderMask = 1;
    t.levelMin = 5;
    ItemHint hint;
    hint.SetTemplate(&t);
    EXPECT_EQ(Line(hint, &ItemHint::GenderLine), "");
    EXPECT_EQ(Line(hint, &ItemHint::LevelRequirementLine), "");
}

// At exactly 100 points the two rules part: the item's own requirement is still unmet, because it
// wants more than 100, while the requirement of the goods is met. 99 and 101 give the same answer
// for both.
TEST_F(HintEdgeTest, ReputationNeedsMoreOnItemsButEnoughOnGoods) {
    Login();
    ItemTemplate t;
    t.reputationId = 1;
    t.reputationPoints = 100;
    ShopGoodsHint goods;
    goods.SetTemplate(&t);
    const ShopGoodsRecord::Requirement need{1, 1, 100};
    for (int value : {99, 100, 101}) {
        // The same hint object is asked again after each change, so the lines must read the
        // reputation when they are built and not when the template is set.
        g_pRequtationSpec->SetReputation(1, value);
        std::string out;
        const bool itemMet = Has(*goods.ReputationRequirementLine(&out), "0xffffffff");
        const bool goodsMet = Has(*goods.BuyRequirementLine(&out, need), "0xffffffff");
        EXPECT_EQ(itemMet, value > 100) << value;
        EXPECT_EQ(goodsMet, value >= 100) << value;
    }
}

TEST_F(HintEdgeTest, AttributeValues) {
    ItemBonusRecord bonus;
    // Attribute 2 gets a bonus of 3 and attribute 1 a bonus of 2. They reach the regeneration line
    // (block 3) and the life line (block 2): 10.7 + 2 = 12.7 is shown as 12, and -5 + 2 = -3 gives
    // no line.
    bonus.pairKeys = {2, 1};
    bonus.pairValues = {3, 2};
    // Fractions are treated differently by each line: 0.05 becomes 5% for the mana level but drops
    // the life regeneration line, even though a plain 0 there shows its bonus of 3. Physical dodge
    // keeps 1.5 as it is, and spirit regeneration cuts 2.9 to 2.
    struct Case {
        const char* name;
        int block;
        float value;
        std::string* (ItemHint::*line)(std::string*);
        const char* text; // "" = no line
    } cases[] = {
        {"percent value", 4, 0.05f, &ItemHint::MpLevelLine, "HINT_ITEM_EQUIP_MP_LEVEL_PST(5%)"},
        {"percent value without percent key", 3, 0.05f, &ItemHint::HpRegenLine, ""},
        {"zero with bonus 3", 3, 0, &ItemHint::HpRegenLine, "HINT_ITEM_EQUIP_HP_REG_SPEED(3)"},
        {"floor of value plus bonus", 2, 10.7f, &ItemHint::HpLevelLine, "HINT_ITEM_EQUIP_HP_LEVEL(12)"},
        {"negative beyond its bonus", 2, -5, &ItemHint::HpLevelLine, ""},
        {"physical dodge 1.5 keeps its fraction", 11, 1.5f, &ItemHint::PhysicalDodgeLine,
         "HINT_ITEM_EQUIP_PHY_DODGE_LEVEL(1.5)"},
        {"physical dodge 0.5", 11, 0.5f, &ItemHint::PhysicalDodgeLine, ""},
        {"sp regen below 1", 6, 0.9f, &ItemHint::SpRegenLine, ""},
        {"sp regen truncated", 6, 2.9f, &ItemHint::SpRegenLine, "HINT_ITEM_EQUIP_SP_REG_SPEED(2)"},
    };
    for (const Case& c : cases) {
        ItemTemplate t;
        t.kind = 1;
        // The block must have its full size before a row writes into it by index. All other values
        // stay 0, so that only the tested one counts.
        t.attributeBlock.assign(19, 0.0f);
        t.attributeBlock[c.block] = c.value;
        ItemHint hint;
        hint.SetTemplate(&t);
        hint.SetBonusRecord(&bonus);
        // The line method is called directly and not through GetText, so the bonus entries have to
        // be prepared by hand, after the bonus record is set.
        hint.PrepareBonuses();
        const std::string out = Line(hint, c.line);
        if (!*c.text) {
            EXPECT_EQ(out, "") << c.name;
            continue;
        }
        // The angle brackets around the text make sure that it fills its element completely, so a
        // longer number cannot pass for a shorter one.
        EXPECT_TRUE(Has(out, std::string(">") + c.text + "<")) << c.name << ": " << out;
        // Only blocks 2 and 3 have a partner in the bonus record, so only their lines may carry a
        // bracketed bonus.
        EXPECT_EQ(Has(out, "[+"), c.block == 3 || c.block == 2) << c.name << ": " << out;
    }
    // Not equipment: no attribute lines at all.
    ItemTemplate potion;
    potion.kind = 2;
    // With a value of 5 everywhere the life line would appear on equipment, so its absence here is
    // due to the kind alone.
    potion.attributeBlock.assign(19, 5.0f);
    ItemHint hint;
    hint.SetTemplate(&potion);
    EXPECT_EQ(Line(hint, &ItemHint::HpLevelLine), "");
}

TEST_F(HintEdgeTest, SuitePiecesCountWhenWornAndWhole) {
    Login();
    // The second argument of Piece is the durability left. At 0 a piece counts as broken, except
    // 10104, which has no durability to lose: 5, 1 and 0 therefore give three pieces out of four.
    struct Case {
        const char* name;
        std::vector<ItemInstanceRecord> worn;
        const char* heading;
    } cases[] = {
        {"nothing worn", {}, "(Guard Set (0/4))"},
        {"three worn", {Piece(10101, 5), Piece(10102, 1), Piece(10104, 0)}, "(Guard Set (3/4))"},
        {"broken pieces do not count", {Piece(10101, 0), Piece(10103, 0)}, "(Guard Set (0/4))"},
        {"a piece without durability counts", {Piece(10104, 0)}, "(Guard Set (1/4))"},
    };
    for (const Case& c : cases) {
        // Wear replaces what was worn before, so no row inherits pieces from the row above it.
        Wear(c.worn);
        ItemHint hint;
        hint.SetTemplate(g_pDataTemplate->GetItemTemplate(10101));
        const std::string out = Line(hint, &ItemHint::SuiteLines);
        EXPECT_TRUE(Has(out, c.heading)) << c.name << ": " << out;
    }
    // Three of four worn: the two-piece bonus reached (violet), "NULL" bonus absent, the four-piece one not.
    Wear({Piece(10101, 5), Piece(10102, 1), Piece(10104, 0)});
    ItemHint hint;
    // The heading was tested from piece 10101; starting from 10102 checks that any member leads to
    // the lines of the whole set.
    hint.SetTemplate(g_pDataTemplate->GetItemTemplate(10102));
    const std::string out = Line(hint, &ItemHint::SuiteLines);
    EXPECT_TRUE(Has(out, Colored(Hint::kViolet, "HINT_ITEM_EQUIP_SUITE_DESC_FMT((2) life +50)")));
    EXPECT_TRUE(Has(out, Colored(Hint::kWhite, "HINT_ITEM_EQUIP_SUITE_DESC_FMT((4) defence +20)")));
    // Three pieces are worn, so a three-piece bonus would be reached. It must be missing because
    // its text is "NULL", not because the count is too low.
    EXPECT_FALSE(Has(out, "(3)"));
    EXPECT_TRUE(Has(out, Colored(Hint::kGrey, "Suited Boots")));

    // The viewed player's pieces count instead of the own ones.
    g_pPlayerViewSpec->SetViewedItems({Piece(10103, 40)});
    // The own character still wears three pieces at this point. A count of 1 therefore proves that
    // the flag switches the source and does not add the two together.
    hint.SetViewedPlayer(true);
    EXPECT_TRUE(Has(Line(hint, &ItemHint::SuiteLines), "(Guard Set (1/4))"));
}

TEST_F(HintEdgeTest, DurabilityAndRepair) {
    Login();
    DlgNpcShop shop;
    // The hint is never handed the shop, yet the repair line depends on its being shown and in
    // repair mode. The shop object must therefore live as long as the checks below.
    shop.Show(1);
    shop.SetRepairMode(true);
    // Red holds up to a tenth of the maximum: 10 of 100 is red, 11 is white. One point less to
    // repair lowers the price from 3L60W to 3L56W. 99.5 is shown as 100/100 and costs nothing,
    // while 98.9 is shown as 99 and still costs 1W.
    struct Case {
        float durability;
        std::int32_t maximum;
        const char* fray; // "" = no line
        std::uint32_t color;
        const char* repair; // "" = no line
    } cases[] = {
        {10, 100, "HINT_ITEM_FRAY(10/100)", Hint::kRed, "HINT_ITEM_REPAIRPRICE(3L60Wticket)"},
        {11, 100, "HINT_ITEM_FRAY(11/100)", Hint::kWhite, "HINT_ITEM_REPAIRPRICE(3L56Wticket)"},
        {99.5f, 100, "HINT_ITEM_FRAY(100/100)", Hint::kWhite, ""},
        {98.9f, 100, "HINT_ITEM_FRAY(99/100)", Hint::kWhite, "HINT_ITEM_REPAIRPRICE(1Wticket)"},
        {0, 0, "", Hint::kWhite, ""}, // nothing wears, nothing to repair
    };
    for (const Case& c : cases) {
        ItemTemplate t;
        t.kind = 1;
        t.maxDurability = c.maximum;
        t.k2 = c.durability > 98 ? 50 : 400;
        ItemInstanceRecord item;
        item.durability = c.durability;
        ItemInstanceHint hint;
        hint.SetTemplate(&t);
        hint.SetInstance(&item); // its template id names nothing: the template set above stays
        std::string out;
        const std::string fray = *hint.DurabilityLine(&out);
        EXPECT_EQ(fray, *c.fray ? "<Paragraph>" + Colored(c.color, c.fray) + "</Paragraph>" : "") << c.durability;
        const std::string repair = *hint.RepairPriceLine(&out);
        // The repair line shares the colour of the durability line, so one colour per row serves
        // both checks.
        EXPECT_EQ(repair, *c.repair ? "<Paragraph>" + Colored(c.color, c.repair) + "</Paragraph>" : "") << c.durability;
    }
    // Out of repair mode, or with the shop hidden, no repair line.
    ItemTemplate t;
    t.kind = 1;
    t.maxDurability = 100;
    t.k2 = 400;
    ItemInstanceRecord item;
    // Half worn, the item would have a repair price, so each empty result below comes from the
    // state of the shop.
    item.durability = 50;
    ItemInstanceHint hint;
    hint.SetTemplate(&t);
    hint.SetInstance(&item);
    std::string out;
    shop.SetRepairMode(false);
    EXPECT_EQ(*hint.RepairPriceLine(&out), "");
    // Repair mode is switched back on before the shop is hidden, so that hiding is the only reason
    // left for the missing line.
    shop.SetRepairMode(true);
    shop.Show(0);
    EXPECT_EQ(*hint.RepairPriceLine(&out), "");
}

TEST_F(HintEdgeTest, MemoryItemMaps) {
    // 3002 takes the name of map 3, and 7001000 that of map 1000. 5001 finds no name, but the line
    // still appears with the position behind an empty name.
    struct Case {
        std::int32_t mapId;
        const char* text;
    } cases[] = {
        {3, "HINT_MEMORY_ITEM(Frost Vale (1,2))"}, {3002, "HINT_MEMORY_ITEM(Frost Vale (1,2))"}, // an instance of map 3
        {1000, "HINT_MEMORY_ITEM(Capital (1,2))"}, {7001000, "HINT_MEMORY_ITEM(Capital (1,2))"},
        {5001, "HINT_MEMORY_ITEM( (1,2))"},
    };
    for (const Case& c : cases) {
        ItemInstanceRecord stone;
        stone.templateId = 24201;
        stone.mapId = c.mapId;
        // Positions are cut to whole numbers, not rounded: 1.9 is shown as 1 and 2.2 as 2.
        stone.posX = 1.9f;
        stone.posZ = 2.2f;
        ItemInstanceHint hint;
        hint.SetInstance(&stone);
        std::string out;
        EXPECT_TRUE(Has(*hint.MemoryItemLine(&out), c.text)) << c.mapId << ": " << out;
    }
}

TEST_F(HintEdgeTest, StarsAndChantTimes) {
    // The sprite changes after every third star and stays at the third one from 7 upwards, so 12
    // stars still use _3.spr.
    struct Stars {
        int count;
        const char* sprite;
    } stars[] = {{1, "_1.spr"}, {3, "_1.spr"}, {4, "_2.spr"}, {6, "_2.spr"}, {7, "_3.spr"}, {12, "_3.spr"}};
    for (const Stars& s : stars) {
        OpenItemHint hint;
        std::string out;
        hint.StarLineOf(&out, s.count);
        std::size_t n = 0;
        // Stepping one character past each hit is what ends the loop; without it find would return
        // the same sprite forever.
        for (std::size_t at = 0; (at = out.find("<Sprite", at)) != std::string::npos; ++at) ++n;
        EXPECT_EQ(n, static_cast<std::size_t>(s.count));
        EXPECT_TRUE(Has(out, std::string("ItemLevelSpr") + s.sprite)) << s.count;
    }
    // No enhancement stars: no star line.
    ItemAttributeRecord plain;
    plain.bonusId = 702;
    ItemHint hint;
    hint.SetTemplate(g_pDataTemplate->GetItemTemplate(10101));
    hint.SetSource(&plain);
    EXPECT_EQ(Line(hint, &ItemHint::StarLine), "");

    // Below one second the time keeps its milliseconds, above it the fraction is dropped: 1500 ms
    // becomes 1 second. 60000 ms turns into 1 minute, and 0 gives no line.
    struct Chant {
        std::int32_t ms;
        const char* text;
    } chants[] = {{999, "HINT_ITEM_INTONATE_MSEL(0.999秒)"},
                  {1500, "HINT_ITEM_INTONATE(1秒)"},
                  {60000, "HINT_ITEM_INTONATE(1分)"},
                  {0, ""}};
    for (const Chant& c : chants) {
        ItemTemplate t;
        t.chantTimeMs = c.ms;
        ItemHint h;
        h.SetTemplate(&t);
        const std::string out = Line(h, &ItemHint::IntonateLine);
        EXPECT_EQ(out.empty(), !*c.text) << c.ms;
        // The guard is needed because an empty text would be found in any markup; such rows are
        // fully covered by the emptiness check above.
        if (*c.text) { EXPECT_TRUE(Has(out, c.text)) << c.ms << ": " << out; }
    }
}

TEST_F(HintEdgeTest, RecipesAndSpellBooks) {
    Login();
    // A recipe cycle in the data builds each product once.
    ItemHint loop;
    // This template leads back to itself through its product, so building the text has to stop at
    // a product already visited.
    loop.SetTemplate(g_pDataTemplate->GetItemTemplate(23902));
    std::string out;
    loop.GetText(&out);
    std::size_t separators = 0;
    for (std::size_t at = 0; (at = out.find("id=\"2188\"", at)) != std::string::npos; ++at) ++separators;
    EXPECT_EQ(separators, 1u);
    EXPECT_TRUE(Has(out, "Looping Pattern B"));

    // An unlearned recipe whose product is known shows the product anyway.
    ItemHint pattern;
    pattern.SetTemplate(g_pDataTemplate->GetItemTemplate(23901));
    EXPECT_TRUE(Has(Line(pattern, &ItemHint::RecipeLines), Colored(Hint::kWhite, "HINT_ITEM_UNLEARNED")));
    // The hint is not rebuilt after learning. Its line must ask for the learned state each time,
    // turning from white "unlearned" to red "learned".
    g_pMakeMaterialSpec->LearnRecipe(801);
    const std::string learned = Line(pattern, &ItemHint::RecipeLines);
    EXPECT_TRUE(Has(learned, Colored(Hint::kRed, "HINT_ITEM_LEARNED")));
    EXPECT_TRUE(Has(learned, "Suited Mail"));

    // Spell books: learned shows only the red studied line, whatever the prerequisite.
    ItemHint book;
    book.SetTemplate(g_pDataTemplate->GetItemTemplate(20501));
    EXPECT_TRUE(Has(Line(book, &ItemHint::SpellBookLines), Opened(Hint::kRed, "HINT_SPELL_PRECONDITION(Spark n3")));
    // The prerequisite is learned before the book's own spell. The other way round, the studied
    // line would hide the change of the prerequisite from red to white.
    g_pSpellSpec->LearnSpell(9002, 3);
    EXPECT_TRUE(Has(Line(book, &ItemHint::SpellBookLines), Opened(Hint::kWhite, "HINT_SPELL_PRECONDITION(Spark n3")));
    g_pSpellSpec->LearnSpell(9001, 1);
    EXPECT_EQ(Line(book, &ItemHint::SpellBookLines),
              "<Paragraph>" + Colored(Hint::kRed, "HINT_SPELL_STUDIED") + "</Paragraph>");
}

TEST_F(HintEdgeTest, Prices) {
    Login();
    // Sale price 0 cannot be sold; trade goods show no price outside a business trade.
    ItemHint ring;
    ring.SetTemplate(g_pDataTemplate->GetItemTemplate(10104));
    EXPECT_TRUE(Has(Line(ring, &ItemHint::SellPriceLine), "HINT_ITEM_CANT_SALE"));
    ItemHint silk;
    // This check has to stay above the business dialog created below, since it covers the case
    // without a trade.
    silk.SetTemplate(g_pDataTemplate->GetItemTemplate(23701));
    EXPECT_EQ(Line(silk, &ItemHint::SellPriceLine), "");

    // Business price: no factor, no market record, and a base price of 0 (no division) all give numbers.
    DlgBusiness business;
    business.SetMarketValue(2);
    // A price of 600 on a base of 200 is 300%. For a base of -50 the price still triples to -150,
    // but the percentage is given as 0, as it is for a base of 0. Without a factor the price
    // itself is 0.
    struct Case {
        std::int32_t base;
        std::vector<CBusinessSpec::SellFactor> factors;
        const char* text;
    } cases[] = {
        {200, {}, "HINT_BUSINESSITEM_PRICE(0 (0%))"},
        {200, {{3, 2.0f}}, "HINT_BUSINESSITEM_PRICE(600 (300%))"},
        {0, {{3, 2.0f}}, "HINT_BUSINESSITEM_PRICE(0 (0%))"},
        {-50, {{3, 2.0f}}, "HINT_BUSINESSITEM_PRICE(-150 (0%))"},
    };
    for (const Case& c : cases) {
        ItemTemplate t;
        t.kind = 37;
        t.k1 = c.base;
        t.k2 = 3;
        // The factors live in a global object, so every row overwrites them, including the row
        // that wants none.
        g_pBusinessSpec->sellFactors = c.factors;
        OpenItemHint hint;
        hint.SetTemplate(&t);
        std::string out;
        EXPECT_TRUE(Has(*hint.BusinessPriceLine(&out), c.text)) << c.base << ": " << out;
    }

    // Goods: an amount of 0 shows nothing; an item price without an icon only its texts; bind kind 0 hides
    // the template's binding and -1 keeps it.
    ShopGoodsHint goods;
    goods.SetTemplate(g_pDataTemplate->GetItemTemplate(10101));
    std::string out;
    EXPECT_EQ(*goods.PriceEntryLine(&out, {3, 0, 0}), "");
    // The entry holds a price kind, an amount and an item id: two of item 20201 read as "Life Pill
    // x2". The same string is reused from call to call, so each line must replace the old text and
    // not add to it.
    EXPECT_EQ(*goods.PriceEntryLine(&out, {9, 2, 20201}), "<Paragraph>" + Colored(Hint::kWhite, "HINT_SHOP_CONSUME1") +
                                                              Colored(Hint::kWhite, "HINT_SHOP_CONSUME(Life Pill x2)") +
                                                              "</Paragraph>");
    // An item id without a template drops the whole entry, not just the name.
    EXPECT_EQ(*goods.PriceEntryLine(&out, {9, 2, 99999}), "");
    ShopGoodsRecord record = Goods();
    goods.SetRecord(&record);
    // The record is changed after it was handed over and the hint follows, so it reads the
    // caller's record, which must outlive it.
    record.bindKind = 0;
    EXPECT_EQ(*goods.BindLine(&out), "");
    record.bindKind = -1;
    EXPECT_TRUE(Has(*goods.BindLine(&out), "HINT_ITEM_BIND_PICK"));
    record.requirements[2] = {3, 0, 0};
    EXPECT_EQ(*goods.BuyRequirementLine(&out, record.requirements[2]), "");
}

TEST_F(HintEdgeTest, InstanceFallbacks) {
    Login();
    ItemInstanceRecord unknown;
    unknown.templateId = 99999;
    ItemInstanceHint none;
    none.SetInstance(&unknown);
    std::string out;
    EXPECT_EQ(*none.GetText(&out), "");

    // The item's own level wins over the template's: 7 beats 4, and 0 falls back to 4. An
    // appraisal cost hides the level. A remaining count of -1 gives no line, nor does a template
    // limit of -1, even with 5 left.
    struct Case {
        std::int32_t itemLevel, templateLevel, appraisal, available, availableTime;
        const char* level;      // "" = no line
        const char* available_; // "" = no line
    } cases[] = {
        {0, 4, 0, -1, 3, "HINT_ITEM_LEVEL(4)", ""},
        {7, 4, 0, 2, 3, "HINT_ITEM_LEVEL(7)", "HINT_ITEM_AVAILABLE_TIME(2)"},
        {7, 4, 10, 0, 3, "", "HINT_ITEM_AVAILABLE_TIME(0)"},
        {0, 0, 0, 5, -1, "", ""},
    };
    for (const Case& c : cases) {
        ItemTemplate t;
        t.kind = 2;
        t.itemLevel = c.templateLevel;
        t.appraisalCost = c.appraisal;
        t.availableTime = c.availableTime;
        ItemInstanceRecord item;
        item.itemLevel = c.itemLevel;
        item.availableValue = c.available;
        ItemInstanceHint hint;
        hint.SetTemplate(&t);
        hint.SetInstance(&item);
        const std::string level = *hint.ItemLevelLine(&out);
        EXPECT_EQ(level.empty(), !*c.level) << c.itemLevel;
        if (*c.level) { EXPECT_TRUE(Has(level, c.level)) << level; }
        const std::string available = *hint.AvailableTimeLine(&out);
        EXPECT_EQ(available.empty(), !*c.available_) << c.available;
        // A count of 0 is not the same as no count: the line stays, but in red.
        if (*c.available_) { EXPECT_TRUE(Has(available, c.available == 0 ? "0xffff0000" : "0xffffffff")); }
    }

    // A template item record with existence time 0 shows the template's.
    const TemplateItemRecord own{20201, 0};
    TemplateItemHint timed;
    timed.SetTemplate(g_pDataTemplate->GetItemTemplate(20201));
    timed.SetRecord(&own);
    EXPECT_TRUE(Has(*timed.ExistTimeLine(&out), "HINT_ITEM_EXIST_TIME(1小时)"));
}

TEST_F(HintEdgeTest, NamesFromPlayersAreEscaped) {
    ItemInstanceRecord item = HelmInstance();
    ItemInstanceHint hint;
    hint.SetInstance(&item);
    std::string out;
    // The forger's name consists of the five characters that have a meaning in markup. Unescaped,
    // they would break the element around them.
    EXPECT_TRUE(Has(*hint.ForgeLine(&out), "HINT_ITEM_FORGE_WHO(&lt;&amp;&quot;&apos;&gt;)"));
    // Clearing the name in the record is enough to make the line disappear, as the hint looks at
    // the record again.
    item.forgerName.clear();
    EXPECT_EQ(*hint.ForgeLine(&out), "");

    const PartnerRecord fox = Fox("<b>&\"'");
    FellowHint fellow;
    fellow.SetTemplate(g_pDataTemplate->GetItemTemplate(24701));
    fellow.SetFellow(&fox);
    EXPECT_TRUE(Has(*fellow.NameLine(&out), "&lt;b&gt;&amp;&quot;&apos;</String>"));
}

TEST_F(HintEdgeTest, TalismansAndPartners) {
    // Level 25 and spirit 40 match the needs of the talisman exactly, so the white lines below
    // prove that being equal is enough.
    Login(1, 1, 25, 40);
    const ItemInstanceRecord item = TalismanItem();
    const TrumpRecord trump = hinttest::Talisman(2000); // grade 7: spirit cost 40, level 25
    std::string out;
    {
        TalismanHint none;
        none.SetInstance(&item);
        EXPECT_EQ(*none.GetText(&out), "");
        // The item record alone gave an empty text above. Only the talisman record brings the
        // grade and the lines.
        none.SetTrump(&trump);
        EXPECT_EQ(none.GetGrade(), 7);
        EXPECT_TRUE(Has(*none.LevelLine(&out), "0xffffffff"));         // level equal: white
        EXPECT_TRUE(Has(*none.SpiritConsumeLine(&out), "0xffffffff")); // spirit equal: white
    }
    TrumpRecord second = trump;
    // An empty slot between two others must be skipped and must not end the list, or the spell in
    // the last slot would be lost.
    second.spells[1] = 0;
    second.spells[2] = 9001;
    TalismanHint spells;
    spells.SetInstance(&item);
    spells.SetTrump(&second);
    EXPECT_TRUE(Has(*spells.SpellLines(&out), " Fireball "));
    second.spells[2] = 12345; // not found: nothing
    // Comparing with an empty string also shows that no heading or paragraph is left over when no
    // slot names a known spell.
    EXPECT_EQ(*spells.SpellLines(&out), "");

    // A partner of level 0 shows its whole experience and E(0); without its template no name and no
    // stove or slot lines; a status or mood without record no line.
    PartnerRecord young = Fox("Kit");
    young.level = 0;
    young.experience = 42;
    young.status = 5;
    FellowHint fellow;
    // No template is set by hand: the hint finds it through the id in the partner record, which is
    // why the unknown id 4242 further down costs the name.
    fellow.SetFellow(&young);
    fellow.GetText(&out);
    EXPECT_TRUE(Has(out, "HINT_FELLOW_EXP(42)"));
    EXPECT_TRUE(Has(out, "HINT_FELLOW_UPGRADEEXP(100)"));
    EXPECT_FALSE(Has(out, "HINT_FELLOW_STATUS"));
    PartnerRecord stray = young;
    stray.templateId = 4242;
    FellowHint orphan;
    orphan.SetFellow(&stray);
    orphan.GetText(&out);
    EXPECT_FALSE(Has(out, "Kit"));
    EXPECT_FALSE(Has(out, "HINT_FELLOW_STOVES"));
    EXPECT_FALSE(Has(out, "HINT_FELLOW_EQUIPCSLOTS"));
    // The level comes from the partner record itself and therefore survives the missing template.
    EXPECT_TRUE(Has(out, "HINT_FELLOW_LEVEL(0)"));
    FellowHint empty;
    EXPECT_EQ(*empty.GetText(&out), "");

    // 64-bit experience reaches the text whole.
    PartnerRecord old = Fox("Sage");
    old.level = 3;
    FellowHint veteran;
    veteran.SetFellow(&old);
    // The expected number is larger than 4294967295, so any step through a 32-bit value would
    // change it.
    EXPECT_TRUE(Has(*veteran.FellowUpgradeExpLine(&out), "HINT_FELLOW_UPGRADEEXP(4999999300)"));

    // The partner template is set for partner items only.
    ItemHint plain;
    plain.SetTemplate(g_pDataTemplate->GetItemTemplate(10101));
    EXPECT_EQ(plain.GetPartnerTemplate(), nullptr);
    EXPECT_EQ(Line(plain, &ItemHint::FellowLevelLine), "");
    ItemHint partner;
    partner.SetTemplate(g_pDataTemplate->GetItemTemplate(24701));
    EXPECT_NE(partner.GetPartnerTemplate(), nullptr);

    // The property page's tips.
    EXPECT_EQ(ShowFellowMoodHint(nullptr), nullptr);
    RichTooltip* tip = ShowFellowMoodHint(g_pDataTemplate->GetFellowMoodName(1));
    // A fatal check, because the next lines go through the pointer.
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetDocument()->GetParagraphs().size(), 2u);
    tip->AddRef();
    // The tip must not be used after this call, as giving up the last reference may free it.
    tip->Release();
    EXPECT_EQ(ShowFellowStatusHint(g_pDataTemplate->GetFellowStatusName(7)), nullptr);
}

} // namespace

namespace {

TEST_F(HintEdgeTest, SpellLevelsAndLevelRowExperience) {
    // The next-level ids are followed to the level asked for; a loop in them ends the walk.
    const CDataTemplate& dt = *g_pDataTemplate;
    // Level 1 is the starting id itself, and level 2 is one step along the next-level ids. Level 3
    // would lead into the loop and gives null, as does an unknown starting id.
    EXPECT_EQ(dt.GetSpellLevelTemplate(9201, 1)->id, 9201);
    EXPECT_EQ(dt.GetSpellLevelTemplate(9201, 2)->id, 9202);
    EXPECT_EQ(dt.GetSpellLevelTemplate(9201, 3), nullptr);
    EXPECT_EQ(dt.GetSpellLevelTemplate(4242, 1), nullptr);

    // The experience is stored as text. Leading blanks are skipped and reading stops at the first
    // character that is not a digit, so "  42xyz" is 42; without digits the result is 0. A number
    // too large for 64 bits ends at INT64_MAX.
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {{"5000000000", 5000000000LL},       {"  42xyz", 42}, {"-7", -7}, {"", 0}, {"abc", 0},
                 {"99999999999999999999", INT64_MAX}};
    for (const Case& c : cases) {
        LevelRow row;
        row.experience = c.text;
        EXPECT_EQ(GetLevelRowExp(&row), c.value) << c.text;
    }
    EXPECT_EQ(GetLevelRowExp(nullptr), 0);
}

} // namespace

namespace {

TEST_F(HintEdgeTest, RandomGradeTextsAndColours) {
    // Grades 1 to 5 use the text numbered one lower, so grade 1 reads LEVEL_0. Outside that range
    // the text is empty and the colour white. The colour of grade 5 is looked up in the resource
    // table, so the expected value is taken from there too.
    struct Case {
        int grade;
        const wchar_t* text;
        std::uint32_t color;
    } cases[] = {{-1, L"", 0xFFFFFFFF},
                 {0, L"", 0xFFFFFFFF},
                 {1, L"HINT_RAND_EQUIP_LEVEL_0", 0xFFFFFFFF},
                 {2, L"HINT_RAND_EQUIP_LEVEL_1", 0xFF00FF00},
                 {3, L"HINT_RAND_EQUIP_LEVEL_2", 0xFF00B0F0},
                 {4, L"HINT_RAND_EQUIP_LEVEL_3", 0xFF9966FF},
                 {5, L"HINT_RAND_EQUIP_LEVEL_4", CHUDRes_Instance().GetColor(1309)},
                 {6, L"", 0xFFFFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(RandomGradeText(c.grade), c.text) << c.grade;
        EXPECT_EQ(RandomGradeColor(c.grade), c.color) << c.grade;
    }
}

} // namespace
