// One reviewed golden markup per object tooltip builder (the test string table echoes each key with its
// values), each laid out as a rich document 200 wide without losing a paragraph. ZOR_UPDATE_GOLDENS=1
// rewrites the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ObjectHintFixture.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/RefineSlotRecord.h"
#include "game/hints/ActionHint.h"
#include "game/hints/BuffHint.h"
#include "game/hints/FellowInnateHint.h"
#include "game/hints/FellowProductHint.h"
#include "game/hints/FellowRefineHint.h"
#include "game/hints/SpellHint.h"
#include "game/hints/SpellStudyText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"

namespace {

std::string GoldenPath(const std::string& name) {
    return std::string(ZOR_SOURCE_DIR) + "/tests/objhints/golden/" + name + ".txt";
}

std::string Readable(const std::string& markup) {
    std::string out = markup;
    for (std::size_t at = 0; (at = out.find("</Paragraph>", at)) != std::string::npos;) {
        at += 12;
        out.insert(at, "\n");
    }
    return out;
}

class ObjectHintGoldenTest : public ObjectHintFixture {};

TEST_F(ObjectHintGoldenTest, TooltipsMatchTheirGoldenMarkup) {
    Enter(30, 500, 1);
    g_pSpellSpec->LearnSpell(7001, 2);
    BuffInstance might;
    might.effect = Effect(501);
    might.remainingSeconds = 25;
    might.values[1] = 0.15f;
    RefineSlotRecord slot{0, 21, 20201, 2, 0, 95};
    RefineProductRecord product;
    product.productTemplateId = 21;
    product.itemTemplateId = 20201;
    product.products[RefineProductRecord::kExperience] = {100, 20, 1};
    product.products[RefineProductRecord::kItem0 + 3] = {1, 0, 2};

    struct Case {
        const char* name;
        std::function<std::string()> build;
    };
    const Case cases[] = {
        {"buff_might",
         [&] {
             BuffHint hint;
             hint.SetBuff(&might);
             std::string out;
             return *hint.GetText(&out);
         }},
        {"action_noble",
         [&] {
             ActionHint hint;
             hint.SetAction(&g_pDataTemplate->GetNobleSlotList().at(1));
             std::string out;
             return *hint.GetText(&out);
         }},
        {"spell_fire_bolt",
         [&] {
             std::string out;
             AppendSpellLines(out, Spell(7001), 1);
             return out + BuildSpellLevelUpText(Spell(7001));
         }},
        {"spell_study", [&] { return BuildSpellUpgradeText(Spell(7001), 0); }},
        {"innate_iron_skin",
         [&] {
             std::string out;
             AppendFellowInnateHint(out, g_pDataTemplate->GetFellowInnateTemplate(11), 1);
             return out.substr(RichMarkup_Open(1).size(),
                               out.size() - RichMarkup_Open(1).size() - RichMarkup_Close(1).size());
         }},
        {"refine_slot",
         [&] {
             FellowRefineHint hint;
             hint.SetSlot(&slot);
             std::string out;
             return *hint.GetText(&out);
         }},
        {"refine_product",
         [&] {
             FellowProductHint hint;
             hint.SetProduct(&product);
             std::string out;
             return *hint.GetText(&out);
         }},
    };
    const bool update = std::getenv("ZOR_UPDATE_GOLDENS") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string markup = c.build();
        ASSERT_FALSE(markup.empty());
        const std::string text = Readable(markup);
        if (update) {
            std::ofstream(GoldenPath(c.name), std::ios::binary) << text;
        } else {
            std::ifstream in(GoldenPath(c.name), std::ios::binary);
            ASSERT_TRUE(in) << "no golden file";
            std::stringstream golden;
            golden << in.rdbuf();
            EXPECT_EQ(text, golden.str());
        }
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 200, 0));
        ASSERT_EQ(doc.AppendMarkup(RichMarkup_Open(1) + markup + RichMarkup_Close(1)), 1);
        EXPECT_EQ(doc.GetParagraphs().size(), Paragraphs(markup).size()) << "a paragraph was rejected";
    }
}

} // namespace
