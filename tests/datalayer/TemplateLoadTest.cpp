#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "datalayer/GameDataAll.h"
#include "common/TempFolder.h"
#include "DataLayerFixture.h"
#include "datalayer/XdsValue.h"

namespace {

using dltest::DataLayerTest;

// A scratch client folder with the given data files.
class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directories(folder_.File("Data")); }
    void Write(const std::string& name, const std::string& text) { folder_.Write("Data/" + name, text); }
    const std::string& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

TEST_F(DataLayerTest, FixtureAnswersEveryTemplateLookup) {
    LoadFixture();
    ASSERT_NE(g_pDataTemplate, nullptr);
    const CDataTemplate& dt = *g_pDataTemplate;

    const SpellTemplate* spell = dt.GetSpellTemplate(1001);
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->name, "烈焰斩");
    EXPECT_EQ(spell->pose, 1);
    EXPECT_EQ(spell->cost, 30);
    EXPECT_EQ(spell->costAttribute, 41);
    EXPECT_FLOAT_EQ(spell->manaCost, 0.25f);
    EXPECT_EQ(spell->costList, "5,6");
    EXPECT_EQ(dt.GetSpellTemplate(2002)->cooldownMs, 16);
    EXPECT_EQ(dt.GetSpellTemplate(9999), nullptr);
    EXPECT_EQ(dt.GetSpellEffectTemplate(300001)->effectKind, 114);

    const MapTemplate* map = dt.GetMapTemplate(101);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->displayName, "青石镇");
    EXPECT_FLOAT_EQ(map->depth, 1024.5f);
    EXPECT_EQ(map->worldFile, "Worlds\\Town01\\Town01.dat");
    std::vector<int> mapIds;
    for (const MapTemplate& m : dt.GetMapTemplateList()) mapIds.push_back(m.id);
    EXPECT_EQ(mapIds, (std::vector<int>{101, 998, 999}));

    ASSERT_NE(dt.GetCursorFile(0, 33), nullptr);
    EXPECT_EQ(dt.GetCursorFile(0, 33)->file, "Cursor\\last.ani");
    EXPECT_EQ(dt.GetCursorFile(1, 1)->file, "Cursor\\other.cur");
    EXPECT_EQ(dt.GetCursorFile(0, 2), nullptr);

    EXPECT_EQ(dt.GetNpcTemplate(5001)->cursor, "6");
    EXPECT_EQ(dt.GetNpcTemplate(5001)->conditionCode, 100000);

    const ErrorRecord* err = dt.GetErrorRecord(12000);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->szChinese, "你已死亡");
    EXPECT_EQ(err->szEnglish, "You are dead");
    EXPECT_EQ(err->iPoint, 3);
    EXPECT_EQ(err->iColor, 1100);
    EXPECT_EQ(err->iSound, 12);
    EXPECT_EQ(dt.GetErrorRecord(126)->iColor, 10000); // defaults for absent fields
    EXPECT_EQ(dt.GetErrorRecord(126)->iSound, -1);
    EXPECT_EQ(dt.GetErrorRecord(1), nullptr);

    EXPECT_EQ(dt.GetFormulaTemplate(1)->text, "Gold=A:CYR*100+5");
    EXPECT_EQ(dt.GetFormulaTemplate(2)->text, "");

    ASSERT_EQ(dt.GetWebQueryNames().size(), 2u);
    EXPECT_EQ(dt.GetWebQueryNames()[0].file, "Packs\\Town01.rez");
    EXPECT_EQ(dt.GetWebQueryNames()[1].name, "music");

    const ItemTemplate* item = dt.GetItemTemplate(20001);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, 2);
    EXPECT_EQ(item->stackSize, 99);
    EXPECT_EQ(item->bindKind, 2);
    EXPECT_EQ(item->PairValue(2), 3);
    EXPECT_FLOAT_EQ(item->PairRate(1), 0.25f);
    EXPECT_EQ(item->PairValue(3), 0);
    EXPECT_EQ(dt.GetItemTemplate(20002)->kind, 36);
    EXPECT_EQ(dt.GetMissionTemplate(7001)->name, "初入江湖");
    ASSERT_NE(dt.GetSoundTemplate(4001), nullptr);
    EXPECT_EQ(dt.GetSoundTemplate(4001)->priority, 4294967295u);
    EXPECT_EQ(dt.GetSoundTemplate(110)->path, "Sound\\ok.wav");
    const MusicTemplate* music = dt.GetMusicTemplate(1000);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Track(1), "");
    EXPECT_EQ(music->Track(2), "Music\\c.ogg");
    EXPECT_EQ(music->maxPause, 900u);
    EXPECT_EQ(music->playMode, 1);
    ASSERT_NE(dt.GetRichElementImage(7), nullptr);
    EXPECT_EQ(dt.GetRichElementImage(7)->spriteFile, "hud\\Sprite\\Face\\Wave.spr");
    EXPECT_EQ(dt.GetRichElementImage(2), nullptr);

    EXPECT_TRUE(log.empty()) << log.front(); // unknown attributes are ignored silently

    // Clearing empties every table, the ones added for sounds and music included.
    g_pDataTemplate->Clear();
    EXPECT_EQ(dt.GetSpellTemplate(1001), nullptr);
    EXPECT_EQ(dt.GetSoundTemplate(4001), nullptr);
    EXPECT_EQ(dt.GetMusicTemplate(1000), nullptr);
    EXPECT_EQ(dt.GetRichElementImage(7), nullptr);
}

TEST_F(DataLayerTest, RuleEntriesConditionsFlightTextsAndTips) {
    LoadFixture();
    const CDataTemplate& dt = *g_pDataTemplate;
    // Entries keep their data order within each rule, whatever rows of other rules lie between.
    const std::vector<RuleEntry>& flying = dt.GetRuleEntries(1034);
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(flying[0].actionKey, 124);
    EXPECT_EQ(flying[0].errorId, 17001);
    EXPECT_EQ(flying[0].text, "飞行中无法摆摊");
    EXPECT_EQ(flying[1].actionKey, 301);
    EXPECT_EQ(flying[1].param1, 1040);
    EXPECT_EQ(flying[1].param2, 1);
    EXPECT_EQ(dt.GetRuleEntries(1040).at(0).param1, 26);
    EXPECT_TRUE(dt.GetRuleEntries(9999).empty());
    const std::vector<RuleEntry>& conditions = dt.GetActionConditions(124);
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0].conditionKind, 2001);
    EXPECT_EQ(conditions[0].conditionWindow, 26);
    EXPECT_EQ(conditions[1].conditionKind, 2000);
    EXPECT_EQ(conditions[1].conditionWindow, 8);

    ASSERT_NE(dt.GetWorldObjectTemplate(1), nullptr);
    EXPECT_EQ(dt.GetWorldObjectTemplate(1)->name, "FlyText_LevelUp");
    EXPECT_EQ(dt.GetWorldObjectTemplate(2)->name, "");
    EXPECT_EQ(dt.GetWorldObjectTemplate(3), nullptr);

    // Tips come one after another and start again after the last.
    EXPECT_STREQ(dt.GetLoadingTips(), "第一条");
    EXPECT_STREQ(dt.GetLoadingTips(), "第二条");
    EXPECT_STREQ(dt.GetLoadingTips(), "第一条");
    EXPECT_TRUE(log.empty()) << log.front();

    g_pDataTemplate->Clear();
    EXPECT_STREQ(dt.GetLoadingTips(), "");
    EXPECT_TRUE(dt.GetRuleEntries(1034).empty());
    EXPECT_EQ(dt.GetWorldObjectTemplate(1), nullptr);
}

TEST_F(DataLayerTest, SampleClientDataLoadsWithoutRefusals) {
    LoadFolder(std::string(ZOR_SOURCE_DIR) + "/sample/client");
    EXPECT_TRUE(log.empty()) << log.front();
    ASSERT_NE(g_pDataTemplate, nullptr);
    EXPECT_NE(g_pDataTemplate->GetMapTemplate(CDataTemplate::kWorldMapId), nullptr);
    EXPECT_NE(g_pDataTemplate->GetMapTemplate(CDataTemplate::kBlankMapId), nullptr);
    EXPECT_NE(g_pDataTemplate->GetCursorFile(0, 1), nullptr);
    ASSERT_NE(g_pChatSpec, nullptr);
    EXPECT_NE(g_pChatSpec->GetBulletin(), nullptr);
    for (int kind : {0, 1, 2}) EXPECT_FALSE(g_pChatSpec->GetPromptList(kind).empty()) << kind;
}

TEST_F(DataLayerTest, BulletinsAreListedStandingOrOneOffPerPlace) {
    ScratchFolder dir;
    dir.Write("Bulletin.xds",
              "<xds kind=\"Bulletin\">\n"
              "<row id=\"1\" kind=\"0\" interval=\"30\" text=\"A\" colorStyle=\"7\"/>\n"
              "<row id=\"1\" kind=\"1\" text=\"same id, other place\"/>\n"
              "<row id=\"1\" kind=\"0\" text=\"duplicate\"/>\n"
              "<row id=\"2\" kind=\"4\" text=\"no such place\"/>\n"
              "<row id=\"3\" kind=\"1\" standing=\"1\" text=\"first standing\"/>\n"
              "<row id=\"4\" kind=\"1\" standing=\"1\" text=\"second standing\"/>\n"
              "<row id=\"5\" kind=\"0\" oneOff=\"1\" text=\"once\"/>\n"
              "<row id=\"6\" kind=\"0\" oneOff=\"1\" text=\"twice\"/>\n"
              "</xds>\n");
    LoadFolder(dir.Path());
    EXPECT_TRUE(Logged("Data\\Bulletin.xds:4: duplicate key"));
    EXPECT_TRUE(Logged("Data\\Bulletin.xds:5: kind 4 is not 0, 1, 2 or 3"));
    CChatSpec& spec = *g_pChatSpec;
    ASSERT_NE(spec.GetPromptText(0, 1), nullptr);
    EXPECT_EQ(spec.GetPromptText(0, 1)->text, "A");
    EXPECT_EQ(spec.GetPromptText(0, 1)->colorStyle, 7);
    EXPECT_EQ(spec.GetPromptText(0, 1)->fontStyle, 10000);
    EXPECT_EQ(spec.GetPromptText(1, 1)->text, "same id, other place");
    EXPECT_EQ(spec.GetPromptText(0, 5), nullptr); // one-off bulletins are not listed
    EXPECT_EQ(spec.GetPromptText(1, 3), nullptr); // nor standing ones
    EXPECT_EQ(spec.GetPromptList(1).size(), 1u);
    EXPECT_EQ(spec.GetBulletinPage(1)->text, "first standing");
    EXPECT_EQ(spec.GetBulletinPage(0), nullptr);
    EXPECT_EQ(spec.GetBulletin()->text, "once");
    EXPECT_EQ(spec.GetBulletin()->text, "twice");
    EXPECT_EQ(spec.GetBulletin(), nullptr);
}

TEST_F(DataLayerTest, MalformedFilesAndRowsAreRefusedWithFileAndLine) {
    ScratchFolder dir;
    dir.Write("Map.xds", "<?xml version=\"1.0\"?>\n<xds kind=\"Map\">\n<row id=\"1\">\n</xds>\n");
    dir.Write("Spell.xds", "<xds kind=\"Item\"><row id=\"1\"/></xds>");
    dir.Write("Npc.xds", "<table kind=\"Npc\"><row id=\"1\"/></table>");
    dir.Write("Item.xds",
              "<xds kind=\"Item\">\n"
              "<row id=\"1\" name=\"好\"/>\n"
              "<row id=\"2\" kind=\"12x\"/>\n"
              "<row name=\"无编号\"/>\n"
              "<row id=\"1\" name=\"重复\"/>\n"
              "<row id=\"3\" bindKind=\"300\"/>\n"
              "<row id=\"4\" pairRates=\"0.5,,1\"/>\n"
              "<row id=\"5\" maxSockets=\"5\"/>\n"
              "<row id=\"6\" speakerSound=\"nan\"/>\n"
              "<row id=\"7\" kind=\"0x2F\" levelMax=\"-1\" pairValues=\" 1, 2 \"/>\n"
              "</xds>\n");
    dir.Write(
        "Cursor.xds",
        "<xds kind=\"Cursor\">\n<row set=\"0\" index=\"34\" file=\"x.cur\"/>\n<row set=\"0\" index=\"1\"/>\n</xds>");
    LoadFolder(dir.Path());
    ASSERT_NE(g_pDataTemplate, nullptr);

    struct Case {
        const char* fragment;
    };
    const Case expected[] = {
        {"Data\\Map.xds:4: malformed XML"},
        {"Data\\Spell.xds:1: kind \"Item\" where \"Spell\" was expected; file skipped"},
        {"Data\\Npc.xds:1: root element is not <xds>"},
        {"Data\\Item.xds:3: bad value \"12x\" for attribute \"kind\"; row skipped"},
        {"Data\\Item.xds:4: missing attribute \"id\"; row skipped"},
        {"Data\\Item.xds:5: duplicate key 1; row skipped"},
        {"Data\\Item.xds:6: bad value \"300\" for attribute \"bindKind\""},
        {"Data\\Item.xds:7: bad value \"0.5,,1\""},
        {"Data\\Item.xds:8: maxSockets 5 outside 0..4"},
        {"Data\\Item.xds:9: bad value \"nan\""},
        {"Data\\Cursor.xds:2: cursor index 34 outside 1..33"},
        {"Data\\Cursor.xds:3: missing attribute \"file\""},
        {"Data\\Error.xds: missing"},
        {"map template 998 is missing"},
    };
    for (const Case& c : expected) EXPECT_TRUE(Logged(c.fragment)) << c.fragment;

    const CDataTemplate& dt = *g_pDataTemplate;
    EXPECT_TRUE(dt.GetMapTemplateList().empty());
    EXPECT_EQ(dt.GetSpellTemplate(1), nullptr);
    EXPECT_EQ(dt.GetNpcTemplate(1), nullptr);
    EXPECT_EQ(dt.GetItemTemplate(1)->name, "好"); // the first of two rows with one id wins
    for (int refused : {2, 3, 4, 5, 6}) EXPECT_EQ(dt.GetItemTemplate(refused), nullptr) << refused;
    const ItemTemplate* kept = dt.GetItemTemplate(7);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->kind, 47);
    EXPECT_EQ(kept->levelMax, -1);
    EXPECT_EQ(kept->pairValues, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(dt.GetCursorFile(0, 1), nullptr);
}

TEST_F(DataLayerTest, ExtensionComesFromTheCaller) {
    ScratchFolder dir;
    dir.Write("Map.dat", "<xds kind=\"Map\"><row id=\"998\"/><row id=\"999\"/></xds>");
    dir.Write("Map.xds", "<xds kind=\"Map\"><row id=\"5\"/></xds>");
    LoadFolder(dir.Path(), ".dat");
    EXPECT_NE(g_pDataTemplate->GetMapTemplate(998), nullptr);
    EXPECT_EQ(g_pDataTemplate->GetMapTemplate(5), nullptr);
    FreeDataTemplate();
    LoadFolder(dir.Path(), nullptr); // no extension: ".xds"
    EXPECT_NE(g_pDataTemplate->GetMapTemplate(5), nullptr);
}

TEST(XdsValue, ParsesNumbersAndListsStrictly) {
    using datalayer::XdsValue;
    struct IntCase {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    const IntCase ints[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"0x1F", true, 31},
        {"-0x10", true, -16},
        {"010", true, 10},
        {"", false, 0},
        {"4 2", false, 0},
        {"12x", false, 0},
        {"0x", false, 0},
        {"2147483648", false, 0},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : ints) {
        std::int64_t v = 0;
        EXPECT_EQ(XdsValue::ParseInt(c.text, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(), v),
                  c.ok)
            << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    const FloatCase floats[] = {{"1.5", true, 1.5f}, {"-2e3", true, -2000.0f}, {"inf", false, 0},
                                {"1e400", false, 0}, {"0x1p3", false, 0},      {"", false, 0}};
    for (const auto& c : floats) {
        float v = 0;
        EXPECT_EQ(XdsValue::ParseFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        }
    }
    std::vector<std::int32_t> list{9};
    EXPECT_TRUE(XdsValue::ParseIntList("", list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(XdsValue::ParseIntList("1,0xFFFFFFFF,-3", list));
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, -1, -3}));
    EXPECT_FALSE(XdsValue::ParseIntList("1,", list));
}

} // namespace
