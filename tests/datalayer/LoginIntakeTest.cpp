// The login road's records: the account name, the server lines and the character list as their messages
// carry them, cut payloads refused whole, and the origin tables of the character creation.
#include <gtest/gtest.h>

#include "DataLayerFixture.h"
#include "common/TempFolder.h"
#include "datalayer/CCharListInfoSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CLoginSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"

namespace {

namespace msg = datalayer::msg;
using dltest::DataLayerTest;
using engine::MessageWriter;

// One entry of a server line list, its fields in the order Lines writes them. On the wire an entry
// takes 32 + 32 + 8 = 72 bits, or 9 bytes, although `open` is held here in 32 bits.
struct Line {
    std::uint32_t id, state, open;
};
// One entry of the character list. `name` is only pointed to, so the text must outlive the
// Characters call, as the literals in the tests do.
struct Character {
    std::uint32_t id;
    const char* name;
    std::uint32_t profession, level, position, deletionEnd;
};

class LoginIntakeTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        LoadFixture();
    }
    // A line list; `count` overrides the number written before the entries.
    void Lines(std::uint32_t id, std::uint32_t current, std::vector<Line> lines, int count = -1) {
        Apply(id, [&](MessageWriter& w) {
            w.PutBits(current, 32);
            // A negative `count` means the true size. Any other value goes out as given, so a test
            // can promise more entries than follow; it must fit 16 bits, which 40000 does.
            w.PutBits(count < 0 ? std::uint32_t(lines.size()) : std::uint32_t(count), 16);
            for (const Line& l : lines) {
                w.PutBits(l.id, 32);
                w.PutBits(l.state, 32);
                w.PutBits(l.open, 8);
            }
        });
    }
    // Takes `count` in the same way as Lines, but this list has no leading id: the payload starts
    // with the 16-bit count.
    void Characters(std::vector<Character> list, int count = -1) {
        Apply(msg::kCharPickInfoList, [&](MessageWriter& w) {
            w.PutBits(count < 0 ? std::uint32_t(list.size()) : std::uint32_t(count), 16);
            for (const Character& c : list) {
                w.PutBits(c.id, 32);
                w.PutText(c.name);
                w.PutBits(c.profession, 32);
                w.PutBits(c.level, 32);
                w.PutBits(c.position, 32);
                w.PutBits(c.deletionEnd, 32);
            }
        });
    }
    // Collects the ids in index order, so a comparison checks order as well as content. The result
    // of GetServerGroup is dereferenced unchecked, which needs a non-null entry for each index
    // below the count.
    static std::vector<std::int32_t> LineIds() {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < g_pLoginSpec->GetServerGroupCount(); ++i) ids.push_back(g_pLoginSpec->GetServerGroup(i)->lineId);
        return ids;
    }
    static std::vector<std::uint32_t> CharacterIds() {
        std::vector<std::uint32_t> ids;
        // IsCharListReady serves as the number of entries, not as a yes or no: with three
        // characters the loop runs for indexes 0 to 2.
        for (int i = 0; i < g_pCharListInfoSpec->IsCharListReady(); ++i)
            ids.push_back(g_pCharListInfoSpec->GetCharacter(i)->characterId);
        return ids;
    }
};

TEST_F(LoginIntakeTest, AccountNameAndLinesFollowTheirMessages) {
    Apply(msg::kAccountLogin, [](MessageWriter& w) { w.PutText("tester_01"); });
    EXPECT_EQ(g_pLoginSpec->GetAccountName(), "tester_01");

    Lines(msg::kServerThreadList, 2, {{1, 1, 1}, {2, 3, 1}, {3, 0, 0}});
    EXPECT_EQ(LineIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(g_pLoginSpec->GetSelectedServer(), 2);
    // GetServerInfo looks up by id as well: id 2 has state 3, while the entry at index 2 has state
    // 0.
    EXPECT_EQ(g_pLoginSpec->GetServerInfo(2)->state, 3);
    EXPECT_EQ(g_pLoginSpec->GetServerLine(1), 1);
    EXPECT_EQ(g_pLoginSpec->GetServerLine(3), 0) << "a closed line";
    EXPECT_EQ(g_pLoginSpec->GetServerLine(9), 0) << "an unknown line";
    EXPECT_EQ(g_pLoginSpec->GetServerGroup(3), nullptr);
    EXPECT_EQ(g_pLoginSpec->GetServerGroup(-1), nullptr);

    // The update replaces the list whole.
    Lines(msg::kServerLineListUpdate, 5, {{5, 2, 1}});
    EXPECT_EQ(LineIds(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(g_pLoginSpec->GetSelectedServer(), 5);

    Apply(msg::kAccountLogout);
    EXPECT_EQ(g_pLoginSpec->GetAccountName(), "");
    EXPECT_EQ(g_pLoginSpec->GetServerGroupCount(), 0);
}

// Builds a good state first, then sends cut messages whose values all differ from it (7, 3, 601),
// so anything stored before a payload was read to its end would show in the final checks.
TEST_F(LoginIntakeTest, CutPayloadsChangeNothing) {
    Apply(msg::kAccountLogin, [](MessageWriter& w) { w.PutText("keeper"); });
    Lines(msg::kServerThreadList, 1, {{1, 1, 1}});
    Characters({{501, "甲", 1, 10, 1001, 0}});

    Apply(msg::kAccountLogin); // no name at all
    Lines(msg::kServerThreadList, 7, {{7, 1, 1}}, 40000); // more lines than the payload holds
    Apply(msg::kServerLineListUpdate, [](MessageWriter& w) { w.PutBits(3, 32); }); // no count
    // Character 601 is complete, but the two missing after it make the whole list invalid, so 501
    // stays alone.
    Characters({{601, "乙", 2, 20, 1002, 0}}, 3);                                 // three promised, one sent
    Apply(msg::kCharDeleteApproved);                                              // no id

    EXPECT_EQ(g_pLoginSpec->GetAccountName(), "keeper");
    EXPECT_EQ(LineIds(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(g_pLoginSpec->GetSelectedServer(), 1);
    EXPECT_EQ(CharacterIds(), (std::vector<std::uint32_t>{501}));
}

TEST_F(LoginIntakeTest, CharacterListIsReplacedShortenedAndCleared) {
    Characters({{501, "青云", 2, 35, 2001000, 0}, {502, "abc", 1, 1, 1001, 1700000000}, {503, "", 3, 60, 1, 0}});
    ASSERT_EQ(CharacterIds(), (std::vector<std::uint32_t>{501, 502, 503}));
    const CharListEntry* second = g_pCharListInfoSpec->GetCharacter(1);
    EXPECT_EQ(second->name, "abc");
    EXPECT_EQ(second->profession, 1);
    EXPECT_EQ(second->level, 1);
    EXPECT_EQ(second->lastPosition, 1001);
    EXPECT_EQ(second->deletionEnd, 1700000000u);
    EXPECT_EQ(g_pCharListInfoSpec->GetCharacter(0)->name, "青云");
    // HasCharacter takes a character id, whereas GetCharacter takes an index.
    EXPECT_TRUE(g_pCharListInfoSpec->HasCharacter(503));
    EXPECT_FALSE(g_pCharListInfoSpec->HasCharacter(504));
    EXPECT_EQ(g_pCharListInfoSpec->GetCharacter(3), nullptr);

    Apply(msg::kCharDeleteApproved, [](MessageWriter& w) { w.PutBits(502, 32); });
    EXPECT_EQ(CharacterIds(), (std::vector<std::uint32_t>{501, 503}));
    // An id that is not in the list leaves it as it was.
    Apply(msg::kCharDeleteApproved, [](MessageWriter& w) { w.PutBits(999, 32); });
    EXPECT_EQ(CharacterIds(), (std::vector<std::uint32_t>{501, 503}));

    // A count of 0 with nothing after it is a complete message, so it empties the list instead of
    // being refused.
    Characters({});
    EXPECT_EQ(g_pCharListInfoSpec->IsCharListReady(), 0);
    // Filled again so that the return to login has an entry to clear; otherwise the 0 below would
    // already hold.
    Characters({{700, "x", 1, 1, 1, 0}});
    Apply(msg::kReturnToLogin);
    EXPECT_EQ(g_pCharListInfoSpec->IsCharListReady(), 0);
}

TEST_F(LoginIntakeTest, OriginTablesKeepDataOrder) {
    TempFolder folder;
    // Id 3 stands before id 1 to tell row order from id order. The row without an id is dropped,
    // which leaves two provinces.
    folder.Write("Data/Province.xds", R"(<xds kind="Province"><row id="3" name="沧州"/><row id="1" name="青州"/>
        <row name="no id"/></xds>)");
    // Of these four rows two stay: city 12 names no province, and the second row with id 11 loses
    // to the first, so the name remains "临川".
    folder.Write("Data/City.xds", R"(<xds kind="City"><row id="31" province="3" name="望海"/>
        <row id="11" province="1" name="临川"/><row id="12" name="no province"/><row id="11" province="1" name="twice"/></xds>)");
    // The tables held so far are released before the new folder is loaded, as the checks below
    // count the rows exactly.
    FreeDataTemplate();
    LoadFolder(folder.Path());
    const auto& provinces = g_pDataTemplate->GetCharacterCreateList();
    ASSERT_EQ(provinces.size(), 2u);
    EXPECT_EQ(provinces[0].id, 3);
    EXPECT_EQ(provinces[0].name, "沧州");
    EXPECT_EQ(provinces[1].id, 1);
    const auto& cities = g_pDataTemplate->GetCharacterCreateDefaults();
    ASSERT_EQ(cities.size(), 2u) << "a city needs its province; an id counts once";
    EXPECT_EQ(cities[0].provinceId, 3);
    EXPECT_EQ(cities[1].name, "临川");
}

} // namespace
