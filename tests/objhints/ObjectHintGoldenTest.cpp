// One reviewed golden markup per object tooltip builder (the test string table echoes each key with its
// values), each laid out as a rich document 200 wide without losing a paragraph. ZOR_UPDATE_GOLDENS=1
// rewrites the files.
#include <gtest/gtest.h>

#include "ObjectHintFixture.h"
#include "common/GoldenMarkup.h"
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
#include "game/richtext/RichMarkup.h"

namespace {

using namespace goldentest;

// Renders object tooltips from fixed records to text and compares them with stored files under the
// name objhints. One test enters a level 30 player, learns a spell and fills a buff, a furnace
// slot and a furnace product; a table then pairs a golden name with a lambda that builds the text.
// The lambdas capture by reference and the hints take pointers, so the records must outlive the
// CheckGoldens call.
class ObjectHintGoldenTest : public ObjectHintFixture {};

TEST_F(ObjectHintGoldenTest, TooltipsMatchTheirGoldenMarkup) {
    Enter(30, 500, 1);
    g_pSpellSpec->LearnSpell(7001, 2);
    BuffInstance might;
    might.effect = Effect(501);
    might.remainingSeconds = 25;
    // Index 1 is the value the $b.a tokens read, where 0.15 shows as 15% when asked for as a
    // percentage.
    might.values[1] = 0.15f;
    RefineSlotRecord slot{0, 21, 20201, 2, 0, 95};
    RefineProductRecord product;
    product.productTemplateId = 21;
    product.itemTemplateId = 20201;
    product.products[RefineProductRecord::kExperience] = {100, 20, 1};
    product.products[RefineProductRecord::kItem0 + 3] = {1, 0, 2};

    CheckGoldens("objhints", {
        {"buff_might",
         [&] {
             BuffHint hint;
             hint.SetBuff(&might);
             return TextOf(hint);
         }},
        {"action_noble",
         [&] {
             ActionHint hint;
             hint.SetAction(&g_pDataTemplate->GetNobleSlotList().at(1));
             return TextOf(hint);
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
             // The builder's text is wrapped in opening and closing markup; both are cut by length
             // to keep the inner part. This holds only while the argument 1 here gives the same
             // wrapper as the builder's, and substr throws if the text is shorter than the opening
             // part.
             return out.substr(RichMarkup_Open(1).size(),
                               out.size() - RichMarkup_Open(1).size() - RichMarkup_Close(1).size());
         }},
        {"refine_slot",
         [&] {
             FellowRefineHint hint;
             hint.SetSlot(&slot);
             return TextOf(hint);
         }},
        {"refine_product",
         [&] {
             FellowProductHint hint;
             hint.SetProduct(&product);
             return TextOf(hint);
         }},
    });
}

} // namespace
