// Partner innate, refining and product tooltips, and the innate records the data layer takes in.
#include <gtest/gtest.h>

#include "ObjectHintFixture.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/RefineSlotRecord.h"
#include "game/hints/FellowInnateHint.h"
#include "game/hints/FellowProductHint.h"
#include "game/hints/FellowRefineHint.h"
#include "game/richtext/RichTooltip.h"

namespace {

// Checks three partner tooltips (innate skills, refining slots and refining products) together
// with the innate records that arrive by message. Innate text is built from a template and a
// level, but its requirement lines also read the entered character and the stored records, so
// those tests send messages first and build the text afterwards. The refining tests need no
// messages: they fill a record by hand, give it to a hint and compare the labels. Missing input
// must give no tooltip in each of the three.
class FellowHintsTest : public ObjectHintFixture {
protected:
    void Innate(std::int32_t talent, std::uint32_t owner, std::int32_t level) {
        // The payload is five 32-bit fields, and their order matters: talent, owner, level, then 1
        // and 2. The final 2 is what the stored record reports as its bank.
        Apply(datalayer::msg::kTalentOneDetail, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(talent), 32);
            w.PutBits(owner, 32);
            w.PutBits(static_cast<std::uint32_t>(level), 32);
            w.PutBits(1, 32);
            w.PutBits(2, 32);
        });
    }
    static std::string Document(std::int32_t talent, std::int32_t level) {
        std::string out;
        // A return value of 1 means that text was appended; a null template gives 0 and is checked
        // separately.
        EXPECT_EQ(AppendFellowInnateHint(out, g_pDataTemplate->GetFellowInnateTemplate(talent), level), 1);
        return out;
    }
};

TEST_F(FellowHintsTest, InnateRecordsComeFromTheirMessage) {
    Innate(12, 77, 3);
    const TalentRecord* record = g_pDaoFellow->GetFellowTemplateInfo(12);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ownerId, 77u);
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->bank, 2);
    // A short payload changes nothing.
    Apply(datalayer::msg::kTalentOneDetail, [](engine::MessageWriter& w) { w.PutBits(12, 32); });
    // The short message names talent 12 but carries 32 of the 160 bits, so the level 3 stored from
    // the full message must survive.
    EXPECT_EQ(g_pDaoFellow->GetFellowTemplateInfo(12)->level, 3);
    Apply(datalayer::msg::kPlayerLogout, [](engine::MessageWriter&) {});
    EXPECT_EQ(g_pDaoFellow->GetFellowTemplateInfo(12), nullptr);
}

TEST_F(FellowHintsTest, InnateBlocksByLevel) {
    Enter(20, 500, 0, 1);
    const std::string block1 = "Iron Skin HINT_FELLOWINNATE_NEEDCHARLEVEL HINT_FELLOWINNATE_NEEDPOINTCOUNT "
                               "HINT_FELLOWINNATE_NEEDPRELEVELA 1/3 Hardens the skin Defence +5";
    const std::string block2 = "Iron Skin HINT_FELLOWINNATE_NEEDCHARLEVEL 2/3 Hardens the skin Defence +10";
    const std::string block3 = "Iron Skin HINT_FELLOWINNATE_NEEDCHARLEVEL 3/3 Hardens the skin Defence +20";
    // Flattens the labels into one line with single spaces, so that whole blocks can be compared
    // as plain strings.
    auto joined = [](const std::string& markup) {
        std::string text;
        for (const std::string& label : Labels(markup)) text += (text.empty() ? "" : " ") + label;
        return text;
    };
    struct Row {
        std::int32_t level;
        std::string labels;
    };
    // A level shows its own block and the next one, with "img" between them. Level 1 of 3
    // therefore gives 1/3, the separator, 2/3 and the confirmation for going to level 2, which
    // lists two currency entries where the first upgrade lists one.
    const Row rows[] = {
        // not learned: the next block only, no separator, then its confirmation
        {0, block1 + " DLG_FELLOW_CONFIRM_UPGRADEA UTLCURRENCY_CST_TRUMP_EXP"},
        {1, block1 + " img " + block2 + " DLG_FELLOW_CONFIRM_UPGRADEA UTLCURRENCY_CST_TRUMP_EXP UTLCURRENCY_CST_TRUMP_EXP"},
        {3, block3}, // last level: one block, no confirmation
    };
    for (const Row& row : rows) EXPECT_EQ(joined(Document(11, row.level)), row.labels) << row.level;

    const std::string doc = Document(11, 0);
    // Level 20 meets 10; 1 innate point does not meet 3; the prerequisite is not learned.
    EXPECT_FALSE(IsRed(ParagraphOf(doc, "HINT_FELLOWINNATE_NEEDCHARLEVEL")));
    EXPECT_TRUE(IsRed(ParagraphOf(doc, "HINT_FELLOWINNATE_NEEDPOINTCOUNT")));
    EXPECT_TRUE(IsRed(ParagraphOf(doc, "HINT_FELLOWINNATE_NEEDPRELEVELA")));
    // Another character's record of the prerequisite does not count; the player's own does.
    Innate(12, 78, 5);
    // Level 5 would be high enough, since level 2 clears the line just below. It stays red only
    // because the record belongs to owner 78 and not to the player, 77.
    EXPECT_TRUE(IsRed(ParagraphOf(Document(11, 0), "HINT_FELLOWINNATE_NEEDPRELEVELA")));
    Innate(12, 77, 2);
    EXPECT_FALSE(IsRed(ParagraphOf(Document(11, 0), "HINT_FELLOWINNATE_NEEDPRELEVELA")));

    std::string none;
    EXPECT_EQ(AppendFellowInnateHint(none, nullptr, 1), 0);
    EXPECT_EQ(ShowFellowInnateHint(nullptr, 1), nullptr);
    EXPECT_EQ(ShowFellowInnateHint(g_pDataTemplate->GetFellowInnateTemplate(13), 0), nullptr); // no level records
    RichTooltip* tooltip = ShowFellowInnateHint(g_pDataTemplate->GetFellowInnateTemplate(11), 1);
    ASSERT_NE(tooltip, nullptr);
    tooltip->AddRef();
    tooltip->Release();
    EXPECT_EQ(BuildFellowUpgradeConfirmText(nullptr), "");
    // Level 3 is the last one, so there is no further upgrade to confirm and the text is empty.
    EXPECT_EQ(BuildFellowUpgradeConfirmText(g_pDataTemplate->GetFellowLevelTemplate(11, 3)), "");
}

TEST_F(FellowHintsTest, RefiningSlotStates) {
    struct Row {
        int state;
        std::vector<std::string> labels;
        bool green;
    };
    const Row rows[] = {
        {0, {"HINT_FELLOW_REFINE_0"}, false},
        {2, {"Life Pill", "Potion", "HINT_FELLOW_REFINE_2"}, false},
        {5, {"Life Pill", "Potion", "HINT_FELLOW_REFINE_5"}, true},
    };
    for (const Row& row : rows) {
        // Each row uses the same product, item and time, so differences in the text come from the
        // state alone. State 0 leaves out the item lines although an item is set.
        RefineSlotRecord slot;
        slot.productTemplateId = 21;
        slot.itemTemplateId = 20201;
        slot.state = row.state;
        slot.remainingSeconds = 90;
        FellowRefineHint hint;
        hint.SetSlot(&slot);
        std::string text;
        hint.GetText(&text);
        EXPECT_EQ(Labels(text), row.labels) << row.state;
        const std::string stateLine = ParagraphOf(text, row.labels.back());
        // All three slots have 90 seconds left, yet only state 2 may show a timer.
        EXPECT_EQ(Contains(stateLine, "<Timer"), row.state == 2) << stateLine;
        EXPECT_EQ(Contains(stateLine, "0xff00ff00"), row.green) << stateLine;
    }
    RefineSlotRecord unknownProduct;
    unknownProduct.productTemplateId = 99;
    unknownProduct.itemTemplateId = 20201;
    unknownProduct.state = 2;
    FellowRefineHint hint;
    hint.SetSlot(&unknownProduct);
    std::string text;
    // The item 20201 is known, but with product 99 its name and type lines are dropped and only
    // the state line is left.
    EXPECT_EQ(Labels(*hint.GetText(&text)), (std::vector<std::string>{"HINT_FELLOW_REFINE_2"}));
    EXPECT_EQ(ShowFellowRefineHint(nullptr), nullptr);
}

TEST_F(FellowHintsTest, ProductLinesSkipEmptyAmountsAndUnknownItems) {
    RefineProductRecord record;
    record.productTemplateId = 21; // items 20201, none, 99999 (unknown), 20202
    record.itemTemplateId = 20201;
    record.products[RefineProductRecord::kExperience] = {100, 20, 0}; // amount 0: no line
    record.products[RefineProductRecord::kNaza] = {10, 5, 3};
    // All four item slots get the same amounts, so a missing line can only be due to the item the
    // template names for that slot.
    for (int i = 0; i < 4; ++i) record.products[RefineProductRecord::kItem0 + i] = {1, 1, 2};
    FellowProductHint hint;
    hint.SetProduct(&record);
    std::string text;
    hint.GetText(&text);
    // Experience is dropped for its zero amount. Of the four item slots, the second has no item
    // and the third an unknown one, which leaves two item lines after the naza line.
    EXPECT_EQ(Labels(text), (std::vector<std::string>{"Life Pill", "Potion", "HINT_FELLOW_REFINE_4", "img",
                                                      "HINT_REFINE_PRODUCT_NAZA", "HINT_REFINE_PRODUCT_ITEM",
                                                      "HINT_REFINE_PRODUCT_ITEM"}));
    EXPECT_TRUE(Contains(text, "REFINE_PRODUCT_NAZA(3 15)")) << text;
    // Mana Tea is item 20202 in the last slot, so the two skipped slots before it must not shift
    // the names.
    EXPECT_TRUE(Contains(text, "REFINE_PRODUCT_ITEM(Mana Tea 2 2)")) << text;

    RefineProductRecord unknown = record;
    unknown.itemTemplateId = 99999;
    // An unknown main item suppresses the whole tooltip, even though the product amounts are the
    // same as in the record that does show one.
    EXPECT_EQ(ShowFellowProductHint(&unknown), nullptr);
    EXPECT_EQ(ShowFellowProductHint(nullptr), nullptr);
    RichTooltip* tooltip = ShowFellowProductHint(&record);
    ASSERT_NE(tooltip, nullptr);
    tooltip->AddRef();
    tooltip->Release();
}

} // namespace
