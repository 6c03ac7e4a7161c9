/*
 * Loads data folders and checks what the template accessors answer. The first test reads the
 * shared fixture folder and asks many kinds of row for their values, list positions and missing
 * keys. The second writes its own folder with broken rows and checks that those rows are refused
 * and logged while good rows beside them load. Both reach the rows through g_pDataTemplate, which
 * the load fills and the fixture's tear-down frees, so row pointers are good only within one test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "datalayer/GameDataAll.h"
#include "common/TempFolder.h"
#include "DataLayerFixture.h"

namespace {

using dltest::DataLayerTest;

// Two kinds of miss are told apart throughout: a key without a row gives a null pointer, while an
// index without an entry in an existing row gives 0 or an empty text.
TEST_F(DataLayerTest, FixtureAnswersTheListAndTextListKinds) {
    LoadFixture();
    // Ends the test if the load failed, since the next line dereferences the pointer.
    ASSERT_NE(g_pDataTemplate, nullptr);
    const CDataTemplate& dt = *g_pDataTemplate;

    const MissionTemplate* mission = dt.GetMissionTemplate(7001);
    ASSERT_NE(mission, nullptr);
    // The zero entry keeps its place in the list, so 20002 stays at index 1.
    EXPECT_EQ(mission->optionalAwardIds, (std::vector<std::int32_t>{0, 20002}));
    EXPECT_EQ(mission->ConditionKind(1), 6);
    EXPECT_EQ(mission->ConditionText(0), ""); // numbered texts: conditionText1 not given
    EXPECT_EQ(mission->ConditionText(1), "收集 <灵芝>");
    EXPECT_EQ(dt.GetMissionKindTemplate(3)->AwardItemCount(0), 4);
    EXPECT_EQ(dt.GetNobleLevelTemplate(2)->PrivilegeLimit(1), 3);
    EXPECT_EQ(dt.GetNobleLevelTemplate(1), nullptr);
    EXPECT_EQ(dt.GetEquipSuiteTemplate(1)->MemberItem(1), 10002);
    EXPECT_EQ(dt.GetEquipSuiteTemplate(1)->BonusText(2), "物理攻击 +15");
    ASSERT_NE(dt.GetItemBonusTemplate(7), nullptr);
    EXPECT_EQ(dt.GetItemBonusTemplate(7)->PairKey(1), 19);
    // 33.5 and 0.25 have exact binary forms and can be compared with ==. Values such as 0.355 do
    // not, and use the tolerant float comparison.
    EXPECT_EQ(dt.GetItemBonusTemplate(7)->PairValue(0), 33.5f);
    EXPECT_EQ(dt.GetItemBonusTemplate(7)->PairValue(2), 0.0f); // not written
    EXPECT_EQ(dt.GetItemBonusTemplate(7)->factor, 0.25f);
    // Grade frames by category, grade and star; awards by id.
    EXPECT_STREQ(dt.GetSlotPayloadTemplate(1, 2, 3), "HUD\\Sprite\\ICONSpr\\GradeBlue.spr");
    // The same numbers with grade and star swapped find nothing, so the order of the arguments
    // matters.
    EXPECT_EQ(dt.GetSlotPayloadTemplate(1, 3, 2), nullptr);
    EXPECT_EQ(dt.GetSlotPayloadTemplate(2, 2, 3), nullptr);
    ASSERT_NE(dt.GetAwardItemTemplate(12), nullptr);
    EXPECT_EQ(dt.GetAwardItemTemplate(12)->itemTemplateId, 20001);
    EXPECT_EQ(dt.GetAwardItemTemplate(13), nullptr);
    EXPECT_FLOAT_EQ(dt.GetItemUpgradeTemplate(200)->Rate(1), 0.355f);
    EXPECT_EQ(dt.GetGuideTemplate(40)->PrizeImage(2), 1202);
    const GuideLabelTemplate* label = dt.GetGuideLabelTemplate(1002);
    ASSERT_NE(label, nullptr);
    // The empty middle text holds its position; the third text stays at index 2 and does not move
    // up.
    EXPECT_EQ(label->conditionTexts, (std::vector<std::string>{"与王掌柜对话", "", "完成"}));
    // Activities are keyed by id and kind together.
    EXPECT_EQ(dt.GetActivityTemplate(1, 1)->name, "每日答题");
    // Id 1 exists under kinds 1 and 2 as two separate rows. Index 9 is the tenth reward, as
    // indexes count from 0.
    EXPECT_EQ(dt.GetActivityTemplate(1, 2)->RewardItem(9), 20001);
    EXPECT_EQ(dt.GetActivityTemplate(1, 3), nullptr);
    const ModelTemplate* model = dt.GetModelTemplate(7);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->modelFile, "Models\\Npc\\merchant.ltb");
    // Eight is also the longest list the loader takes for skins. Index 3 is a gap that reads as
    // empty and still counts towards the size.
    EXPECT_EQ(model->skins.size(), 8u);
    EXPECT_EQ(model->Skin(7), "Skins\\h.dds");
    EXPECT_EQ(model->Skin(3), "");
    EXPECT_EQ(model->effectGroup, "glow");
    EXPECT_STREQ(dt.GetItemKindName(1), "武器");
    EXPECT_EQ(dt.GetItemKindName(2), nullptr);
    const LocationTemplate* location = dt.GetLocationTemplate(5);
    ASSERT_NE(location, nullptr);
    // The colour is kept as the text of the data file and is not turned into a number.
    EXPECT_EQ(location->linkColor, "0xFF00C0FF");
    EXPECT_EQ(location->HomeMap(), 101);
    EXPECT_EQ(location->Map(1), 102);
    // Index 2 has no map, which reads as 0. The stand position at index 9 below behaves the same
    // way.
    EXPECT_EQ(location->Map(2), 0);
    EXPECT_FLOAT_EQ(location->StandX(2), 30.0f);
    EXPECT_FLOAT_EQ(location->StandZ(9), 0.0f);
    // Map links and find-NPC entries in data order.
    const std::vector<const RouteLink*>& links = dt.GetRouteNodeList();
    // The size must be right before the entries are indexed.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_FLOAT_EQ(links[0]->x, 1.5f);
    EXPECT_FLOAT_EQ(links[0]->z, -3.0f);
    EXPECT_EQ(links[0]->cost, 10);
    EXPECT_EQ(links[1]->cost, 0);
    // Find-NPC texts are UTF-8; the map is -1 (any) unless given.
    const std::vector<const FindNpcRecord*>& entries = dt.GetFindNpcMenu();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->mapId, -1);
    EXPECT_EQ(entries[0]->entryName, "铁匠");
    EXPECT_EQ(entries[0]->tip, "修理");
    EXPECT_EQ(entries[1]->mapId, 101);
    EXPECT_EQ(entries[1]->tip, "");
    ASSERT_NE(dt.GetReputationTemplate(3), nullptr);
    EXPECT_EQ(dt.GetReputationTemplate(3)->Threshold(7), 21000);
    // Item tooltip tables.
    ASSERT_NE(dt.GetItemBonusTemplate(701), nullptr);
    EXPECT_EQ(dt.GetItemBonusTemplate(701)->starCount, 5);
    EXPECT_FLOAT_EQ(dt.GetItemBonusTemplate(701)->PairValue(1), 0.1f);
    EXPECT_EQ(dt.GetItemBonusTemplate(701)->PairKey(3), 0);
    EXPECT_STREQ(dt.GetItemKindTemplate(1)->name.c_str(), "装备");
    EXPECT_EQ(dt.GetItemNameSuffix(3)->name, "丝绸");
    EXPECT_EQ(dt.GetTitleByRequirement(7, 1)->id, 11); // the first row of a pair
    // Swapping the two requirement values finds nothing, so they are not interchangeable.
    EXPECT_EQ(dt.GetTitleByRequirement(1, 7), nullptr);
    // Head labels: titles by id with their display value, creatures with their function icon.
    EXPECT_EQ(dt.GetTitleTemplate(12)->displayValue, 4201);
    EXPECT_EQ(dt.GetTitleTemplate(11)->displayValue, 0);
    EXPECT_EQ(dt.GetTitleTemplate(13), nullptr);
    EXPECT_EQ(dt.GetCreatureTemplate(7002)->functionIcon, 4202);
    EXPECT_EQ(dt.GetCreatureTemplate(7002)->levelCap, 30);
    EXPECT_EQ(dt.GetCreatureTemplate(7001)->functionIcon, 0);
    EXPECT_EQ(dt.GetCreatureTemplate(7003), nullptr);
    EXPECT_EQ(dt.GetFellowTemplate(24701)->maxStoves, 6);
    EXPECT_EQ(dt.GetFellowMoodName(1)->description, "干劲十足");
    EXPECT_EQ(dt.GetFellowStatusName(0)->name, "健康");
    // Experience is held as text: 5,000,000,000 is beyond the 4,294,967,295 an unsigned 32-bit
    // number can hold.
    EXPECT_EQ(dt.GetLevelAttributeRow(9, 3)->experience, "5000000000");
    // Shares its second key with the row above and differs in the first, so both parts are needed
    // to find a row.
    EXPECT_EQ(dt.GetLevelAttributeRow(8, 3)->experience, "12");
    EXPECT_EQ(dt.GetLevelAttributeRow(9, 4), nullptr);
    EXPECT_FLOAT_EQ(dt.GetBusinessPrice(2, 3)->factor, 1.5f);
    EXPECT_EQ(dt.GetBusinessPrice(3, 2), nullptr);
    EXPECT_EQ(dt.GetMakeRecipeTemplate(801)->productItemId, 10102);
    EXPECT_EQ(dt.GetRecipeTemplate(802)->productItemId, 23903);
    // The two recipe kinds are separate tables: 801 exists as a make recipe and is not found here.
    EXPECT_EQ(dt.GetRecipeTemplate(801), nullptr);
    EXPECT_EQ(dt.GetTrumpTemplate(21101)->typeFlags, 6);
    EXPECT_EQ(dt.GetTrumpSpiritConsume(7), 40);
    // This accessor returns the number itself and no row, so an unlisted key gives 0 where row
    // accessors give null.
    EXPECT_EQ(dt.GetTrumpSpiritConsume(8), 0);
    // Open-slot costs by container and slot; a free slot has a row with cost 0, an unlisted one none.
    ASSERT_NE(dt.GetOpenSlotCost(2, 31), nullptr);
    EXPECT_EQ(dt.GetOpenSlotCost(2, 31)->cost, 500);
    EXPECT_EQ(dt.GetOpenSlotCost(4, 31)->currency, 1);
    EXPECT_EQ(dt.GetOpenSlotCost(2, 30)->cost, 0);
    EXPECT_EQ(dt.GetOpenSlotCost(4, 30), nullptr);
    // Dialog configurations: each name once, in data order.
    EXPECT_EQ(dt.GetDialogConfigNames(), (std::vector<std::string>{"DlgPackage", "DlgSocial"}));
    EXPECT_NE(dt.GetDialogConfig("DlgSocial"), nullptr);
    // Dialog names are matched with their case, unlike data file names, which are also found in
    // another case.
    EXPECT_EQ(dt.GetDialogConfig("dlgsocial"), nullptr);
    // Noble slots in data order; study costs, partner innates, their levels and refining products.
    ASSERT_EQ(dt.GetNobleSlotList().size(), 2u);
    EXPECT_EQ(dt.GetNobleSlotList()[0].privilegeType, 6);
    EXPECT_EQ(dt.GetNobleSlotList()[1].kind, 1);
    EXPECT_EQ(dt.GetSpellStudyTemplate(1)->itemTemplateId, 20001);
    EXPECT_EQ(dt.GetFellowInnateTemplate(1)->layer, 2);
    const TalentLevelTemplate* level = dt.GetFellowLevelTemplate(1, 2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->spellKinds, (std::vector<std::int32_t>{100, 200}));
    // The cost list stays one text, while the spell kinds above are split into numbers.
    EXPECT_EQ(level->costList, "1,2");
    EXPECT_EQ(dt.GetFellowLevelTemplate(1, 1), nullptr);
    EXPECT_EQ(dt.GetFellowProductTemplate(1)->ItemId(3), 20002);
    // The list holds at most four ids, so index 4 is past its end and reads as 0.
    EXPECT_EQ(dt.GetFellowProductTemplate(1)->ItemId(4), 0);
    EXPECT_EQ(dt.GetReputationTemplateList().at(0).id, 3);

    // The whole fixture must load without a log line. The streamed part is evaluated only when the
    // check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

// A row that breaks a list limit or a numbering rule is dropped whole, not shortened, and the log
// names its file and line. Good rows in the same file still load.
TEST_F(DataLayerTest, OverlongListsAndBadNumberedTextsRefuseTheRow) {
    TempFolder folder;
    const std::string dir = folder.Path();
    std::filesystem::create_directories(dir + "/Data");
    // Row 1 has only a ninth skin, yet the gaps before it count, so it has nine entries. Rows 2
    // and 3 lie outside the permitted numbers. Row 4 is good: skinTone has no number after the
    // prefix, and skin2 alone gives a list of two. Each temporary stream closes its file at the
    // end of its statement, so the files are complete before the load.
    std::ofstream(dir + "/Data/Model.xds") << "<xds kind=\"Model\">\n"
                                              "<row id=\"1\" skin9=\"x.dds\"/>\n"
                                              "<row id=\"2\" skin0=\"x.dds\"/>\n"
                                              "<row id=\"3\" skin1000=\"x.dds\"/>\n"
                                              "<row id=\"4\" skinTone=\"x\" skin2=\"b.dds\"/>\n"
                                              "</xds>\n";
    // Level 1 has one entry too many; level 2 has exactly five and shows that the limit itself is
    // allowed.
    std::ofstream(dir + "/Data/NobleLevel.xds") << "<xds kind=\"NobleLevel\">\n"
                                                   "<row level=\"1\" privilegeModes=\"1,1,1,1,1,1\"/>\n"
                                                   "<row level=\"2\" privilegeModes=\"1,1,1,1,1\"/>\n"
                                                   "</xds>\n";
    // One text with number 8 is enough to pass the limit of seven, because the seven missing ones
    // count as entries.
    std::ofstream(dir + "/Data/EquipSuite.xds") << "<xds kind=\"EquipSuite\">\n"
                                                   "<row id=\"1\" bonusText8=\"x\"/>\n"
                                                   "</xds>\n";
    std::ofstream(dir + "/Data/FellowLevel.xds") << "<xds kind=\"FellowLevel\">\n"
                                                    "<row talentId=\"1\" level=\"1\" spellKinds=\"1,2,3,4,5,6\"/>\n"
                                                    "</xds>\n";
    std::ofstream(dir + "/Data/FellowProduct.xds") << "<xds kind=\"FellowProduct\">\n"
                                                      "<row id=\"1\" itemIds=\"1,2,3,4,5\"/>\n"
                                                      "</xds>\n";
    LoadFolder(dir);
    ASSERT_NE(g_pDataTemplate, nullptr);

    const char* expected[] = {
        "Data\\Model.xds:2: skin has 9 entries, more than 8",
        "Data\\Model.xds:3: attribute \"skin0\" is outside skin1..skin256",
        "Data\\Model.xds:4: attribute \"skin1000\" is outside skin1..skin256",
        "Data\\NobleLevel.xds:2: privilegeModes has 6 entries, more than 5",
        "Data\\EquipSuite.xds:2: bonusText has 8 entries, more than 7",
        "Data\\FellowLevel.xds:2: spellKinds has 6 entries, more than 5",
        "Data\\FellowProduct.xds:2: itemIds has 5 entries, more than 4",
    };
    for (const char* fragment : expected) EXPECT_TRUE(Logged(fragment)) << fragment;

    const CDataTemplate& dt = *g_pDataTemplate;
    // Row 1 would be usable if its list were cut to eight, but it has to be absent.
    for (int refused : {1, 2, 3}) EXPECT_EQ(dt.GetModelTemplate(refused), nullptr) << refused;
    ASSERT_NE(dt.GetModelTemplate(4), nullptr); // other suffixes are other attributes
    EXPECT_EQ(dt.GetModelTemplate(4)->skins, (std::vector<std::string>{"", "b.dds"}));
    EXPECT_EQ(dt.GetNobleLevelTemplate(1), nullptr);
    EXPECT_NE(dt.GetNobleLevelTemplate(2), nullptr);
    EXPECT_EQ(dt.GetFellowLevelTemplate(1, 1), nullptr);
    EXPECT_EQ(dt.GetFellowProductTemplate(1), nullptr);
    EXPECT_EQ(dt.GetEquipSuiteTemplate(1), nullptr);
}

} // namespace
