// The target frame fed from the scripted server: the skin of the selected object's kind, the hit points,
// the buff rows, the player buttons and the name's menu, and a target dropped when it falls under an
// effect that ends targeting.
#include <map>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/combat/PanelTargetBtn.h"
#include "GuiInterfaces/combat/PanelTargetBuff.h"
#include "GuiInterfaces/combat/PanelTargetSkin.h"
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTips.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GangRecord.h"

namespace shelltest {
namespace {

// A character body: attributes 0..279 (id, profession, gang post, level, hit points, maximum) and a name.
std::vector<std::string> Character(int id, int profession, int level, int hp, int maxHp, const std::string& name,
                                   int gangPost = 0) {
    // The keys are positions in the attribute array, not an order of sending. Key 279 is the last
    // position, which is why the maximum hit points fix the array at 280 entries.
    std::map<int, int> attrs = {{0, id}, {20, profession}, {33, gangPost}, {34, level}, {38, hp}, {279, maxHp}};
    std::vector<std::string> f = {"u16:280"};
    // The count lookup comes first because attrs[a] alone would insert a zero entry for each
    // missing key. Attributes not named in the map go out as 0, so the body has 285 fields: the
    // count, 280 numbers and four strings.
    for (int a = 0; a < 280; ++a) f.push_back("u32:" + std::to_string(attrs.count(a) ? attrs[a] : 0));
    for (const std::string& s : {"str:" + name, std::string("str:"), std::string("str:"), std::string("str:")})
        f.push_back(s);
    return f;
}

// Each test builds its scene the same way: Start brings in the local player 77, Creature and
// OtherPlayer put objects into the world, and Select plays the server's selection message. The
// checks then read the frame through g_pDlgTarget. A failed ASSERT inside one of these helpers
// leaves that helper, not the test that called it.
class TargetFrameTest : public BagFixture {
protected:
    // Setup is a call of its own rather than part of SetUp because the gang post has to be chosen
    // before the character message goes out. The player object is placed first, then message 3
    // fills in its data, and one frame runs before the dialog is checked.
    void Start(int gangPost = 0) {
        StartInWorld();
        Do("player", {"0", "0", "0"});
        Game(3, Character(77, 1, 30, 900, 1000, "Hero", gangPost));
        Frames(1);
        ASSERT_NE(g_pDlgTarget, nullptr);
        ASSERT_TRUE(g_pDlgTarget->IsLoaded());
    }
    // Runs one scenario verb directly against the engine, as a scripted step would. An unknown or
    // failing verb shows up as a failed assertion here instead of as a puzzling result later in
    // the test.
    void Do(const char* verb, std::vector<std::string> words) {
        host::Scenario::Action action;
        action.verb = verb;
        action.words = std::move(words);
        ASSERT_TRUE(host::Scenario::Run(*engine_, action));
    }
    // A creature of template 7001 at 100 units: kind, hit points of a maximum.
    void Creature(std::uint64_t id, const char* name, int kind, int hp, int maxHp) {
        // The scene object has to exist before message 675, which refers to it by name in its obj
        // field. The name passed in is that scene name; the name the frame shows is the string
        // near the end of the message.
        Do("object", {name, "at", "0", "0", "100"});
        Game(675, {"u64:" + std::to_string(id), std::string("obj:") + name, "u32:4", "u8:1", "u32:7001",
                   "u8:" + std::to_string(kind), "u32:0", "u8:0", "u32:18", "u32:" + std::to_string(hp),
                   "u32:" + std::to_string(maxHp), "u64:0", "str:山贼", "str:"});
    }
    void OtherPlayer(std::uint64_t id, const char* name) {
        Do("object", {name, "at", "0", "0", "50"});
        std::vector<std::string> f = {"u64:" + std::to_string(id), std::string("obj:") + name, "u32:2", "u8:2"};
        // The id travels twice, as the 64-bit object id and again as attribute 0 of the character
        // body, where it is cast to int. Test ids therefore have to fit an int. Level 42 set here
        // is what later tests expect on the level label and as an owner's level.
        for (std::string& s : Character(static_cast<int>(id), 2, 42, 500, 800, "云中鹤")) f.push_back(s);
        Game(675, f);
    }
    // The selection arrives from the server, not from a click, and the frame is read after one
    // more frame has run. Tests can check the dialog as soon as this returns.
    void Select(std::uint64_t id) {
        Game(118, {"u64:" + std::to_string(id)});
        Frames(1);
    }
    // Which skins show: normal, elite, boss.
    std::vector<bool> Skins() const {
        // The order of the three values is what the expectations rely on: {false, true, false}
        // means that the elite skin alone is showing. Returning all three also catches an earlier
        // skin left visible after the target changes.
        return {g_pDlgTarget->GetNormalSkin()->IsVisible(), g_pDlgTarget->GetEliteSkin()->IsVisible(),
                g_pDlgTarget->GetBossSkin()->IsVisible()};
    }
};

TEST_F(TargetFrameTest, SkinFollowsTheKindAndHitPointsAreClamped) {
    Start();
    // Hit points above the maximum are deliberate: 120 of 100 has to come out as a bar at 100 and
    // a tip of 100/100, so both the bar and the text are checked for clamping.
    Creature(5001, "elite", 4, 120, 100);
    Creature(5002, "boss", 5, 300, 1000);
    OtherPlayer(3001, "other");
    Frames(1);

    Select(5001);
    ASSERT_TRUE(g_pDlgTarget->IsVisible());
    EXPECT_EQ(g_pDlgTarget->GetTargetId(), 5001u);
    EXPECT_EQ(g_pDlgTarget->GetTargetName(), "山贼");
    EXPECT_EQ(Skins(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(g_pDlgTarget->GetButtonPanel()->IsVisible());
    int low = 0, high = 0;
    g_pDlgTarget->GetHpBar()->GetProgressRange(low, high);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(g_pDlgTarget->GetHpBar()->GetProgress(), 100); // 120 of 100 shows a full bar
    auto* tip = dynamic_cast<CHUDTips*>(g_pDlgTarget->GetHpBar()->GetTipsText());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), L"100/100");
    EXPECT_EQ(g_pDlgTarget->GetLevelLabel()->GetCaption(), L"18");

    // The head labels are told each selected object.
    const engine::HOBJECT elite = HeadGUIMgr_Instance().GetTargetObject();
    // The handle is kept so that the next selection can be compared with it. A check against null
    // alone would also pass if the head labels stayed on the elite.
    EXPECT_NE(elite, engine::kNullObject);

    Select(5002);
    EXPECT_EQ(Skins(), (std::vector<bool>{false, false, true}));
    EXPECT_NE(HeadGUIMgr_Instance().GetTargetObject(), engine::kNullObject);
    EXPECT_NE(HeadGUIMgr_Instance().GetTargetObject(), elite);
    // Progress is counted in hit points, not in percent: 300 of 1000 reads 300, where a percentage
    // would read 30.
    EXPECT_EQ(g_pDlgTarget->GetHpBar()->GetProgress(), 300);

    Select(3001);
    // A player target uses the normal skin, so the boss skin from the previous selection has to go
    // away again.
    EXPECT_EQ(Skins(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(g_pDlgTarget->IsPlayerTarget());
    EXPECT_TRUE(g_pDlgTarget->GetButtonPanel()->IsVisible());
    EXPECT_TRUE(g_pDlgTarget->GetButtonPanel()->GetControls().m_pBtnTrade->IsEnable());
    EXPECT_EQ(g_pDlgTarget->GetLevelLabel()->GetCaption(), L"42");
    EXPECT_TRUE(g_pDlgTarget->GetProfessionSlot()->IsVisible());

    // Oneself: the player's data without buttons, and no menu.
    Select(77);
    EXPECT_TRUE(g_pDlgTarget->IsVisible());
    EXPECT_EQ(g_pDlgTarget->GetTargetName(), "Hero");
    EXPECT_FALSE(g_pDlgTarget->IsPlayerTarget());
    EXPECT_FALSE(g_pDlgTarget->GetButtonPanel()->IsVisible());
    // The menu is asked for directly, so this checks that PopupNameMenu itself refuses when the
    // target is the local player, whatever the mouse handling does.
    g_pDlgTarget->PopupNameMenu(HUD_POSITION(400, 20));
    EXPECT_FALSE(Active()->IsPopup(g_pDlgTarget->GetMenu()));

    // Logout resets the frame, which is gone in the next frame.
    Game(4);
    Frames(1);
    EXPECT_EQ(g_pDlgTarget->GetTargetId(), 0u);
    EXPECT_TRUE(g_pDlgTarget->GetTargetName().empty());
    Frames(1);
    EXPECT_FALSE(g_pDlgTarget->IsVisible());
}

TEST_F(TargetFrameTest, OwnedCreaturesAndGangBuildingsTakeTheirLevelsAndSceneObjectsHideTheFrame) {
    Start(); // the local player 77 is level 30
    OtherPlayer(3001, "other"); // level 42
    GangRecord gang;
    gang.id = 5;
    // The gang is a local variable passed by address. The last line of the test sets the gang back
    // to null while this object still exists.
    g_pGangSpec->SetMyGang(&gang);
    GangBuilding forge;
    forge.buildingId = 12;
    forge.level = 3;
    g_pGangSpec->SetGangBuilding(forge);
    // [template][kind][state][flags][level 18][hp][max][owner][name][line][level follows owner][colour][building]
    const auto add = [this](std::uint64_t id, int templateId, int kind, std::uint64_t owner, int follows,
                            int building) {
        // Each creature needs its own scene name, such as pet5101, because the following message
        // binds the id to an object by that name.
        const std::string object = "pet" + std::to_string(id);
        Do("object", {object, "at", "0", "0", "100"});
        Game(675, {"u64:" + std::to_string(id), "obj:" + object, "u32:4", "u8:1",
                   "u32:" + std::to_string(templateId), "u8:" + std::to_string(kind), "u32:0", "u8:0", "u32:18",
                   "u32:50", "u32:100", "u64:" + std::to_string(owner), "str:宠物", "str:",
                   "u8:" + std::to_string(follows), "u8:0", "u32:" + std::to_string(building)});
    };
    // Each message carries level 18, so an 18 on the label means the sent level was used as it
    // stands. A following creature shows the lower of owner level and cap: 30 against 20 gives 20,
    // and 42 against 30 gives 30. For kind 17 the owner is a gang id, so 5 matches the player's
    // gang and finds building 12 at level 3, while 6 does not and gives 0.
    const struct Case {
        const char* name;
        std::uint64_t id;
        int templateId, kind;
        std::uint64_t owner;
        int follows, building;
        const wchar_t* level;
    } cases[] = {
        {"follows the local player (30) up to the cap 20", 5101, 7001, 6, 77, 1, 0, L"20"},
        {"follows another player (42) up to the cap 30", 5102, 7003, 6, 3001, 1, 0, L"30"},
        {"follows an owner nobody knows", 5103, 7003, 6, 9999, 1, 0, L"0"},
        {"its own level", 5104, 7003, 6, 77, 0, 0, L"18"},
        {"a building of the player's gang at level 3", 5105, 7001, 17, 5, 0, 12, L"3"},
        {"a building of another gang", 5106, 7001, 17, 6, 0, 12, L"0"},
    };
    for (const Case& c : cases) add(c.id, c.templateId, c.kind, c.owner, c.follows, c.building);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.id);
        ASSERT_TRUE(g_pDlgTarget->IsVisible());
        EXPECT_EQ(std::wstring(g_pDlgTarget->GetLevelLabel()->GetCaption()), c.level);
    }
    // A creature following the local player takes a new level in the next frame.
    Select(5102);
    // The loop ended on a building, so the selection is moved back to 5101, whose owner is the
    // local player.
    Select(5101);
    // The new level is below the cap of 20, so the label has to change from 20 to 12. A level such
    // as 25 would still show 20 and prove nothing.
    Game(776, {"u16:1", "u16:34", "u32:12"}); // the local player's level (attribute 34) drops to 12
    Frames(2);
    EXPECT_EQ(std::wstring(g_pDlgTarget->GetLevelLabel()->GetCaption()), L"12");

    // An object of type 32 hides the frame and tells the guides which scene object was chosen.
    Do("object", {"stele", "at", "0", "0", "60"});
    // The body for type 32 is shorter than a creature's and has no hit points or owner. Its 8123
    // is the number the guide event is expected to carry as its argument.
    Game(675, {"u64:6001", "obj:stele", "u32:32", "u8:3", "u32:8123", "u32:0", "str:石碑", "str:"});
    Frames(1);
    Select(6001);
    EXPECT_FALSE(g_pDlgTarget->IsVisible());
    EXPECT_EQ(g_pGuideManage->LastEvent().type, 28);
    EXPECT_EQ(g_pGuideManage->LastEvent().argument, 8123);
    g_pGangSpec->SetMyGang(nullptr);
}

TEST_F(TargetFrameTest, BuffRowsAndAnEffectThatEndsTargeting) {
    Start();
    Creature(5001, "bandit", 3, 50, 100);
    // Fourteen effects of row 1 and one of row 0.
    std::vector<std::string> buffs = {"u64:5001", "u16:15"};
    // Entry 0 is the single effect of row 0. The other fourteen alternate between two ids, seven
    // of each, so filling twelve slots of row 1 also shows that repeated ids are not merged. Two
    // effects are left without a slot.
    for (int i = 0; i < 15; ++i) {
        const int id = i == 0 ? 300108 : (i % 2 ? 300106 : 300107);
        // Nine fields make up one effect, and the header above promises fifteen of them. Changing
        // either the loop count or the field list means changing the message to match.
        for (const std::string& f : {"u32:" + std::to_string(id), std::string("u32:30"), std::string("u8:1"),
                                     std::string("u32:1"), std::string("f32:0"), std::string("f32:0"),
                                     std::string("f32:0"), std::string("f32:0"), std::string("f32:0")})
            buffs.push_back(f);
    }
    Game(340, buffs);
    Frames(1);
    Select(5001);
    ASSERT_TRUE(g_pDlgTarget->IsVisible());
    PanelTargetBuff* panel = g_pDlgTarget->GetBuffPanel();
    // There is room for two rows here, and the loop uses row as the index, so this array has to
    // grow if kRows does.
    int shown[2] = {0, 0};
    for (int row = 0; row < PanelTargetBuff::kRows; ++row)
        for (int column = 0; column < PanelTargetBuff::kColumns; ++column)
            if (panel->GetSlot(row, column)->IsVisible()) ++shown[row];
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 12); // the row is full; the rest are left out

    // An effect of kind 114 drops the target before the next frame is drawn and clears the selection.
    const std::size_t before = SentSize();
    // Where message 340 carried a counted list, this one brings a single effect for the selected
    // creature, so the target is lost through an update and not through a fresh list.
    Game(341, {"u64:5001", "u8:1", "u32:300001", "u32:0", "u8:0", "u32:1", "f32:0", "f32:0", "f32:0", "f32:0", "f32:0"});
    Frames(1);
    EXPECT_FALSE(g_pDlgTarget->IsVisible());
    bool cleared = false;
    // The scan starts at the count taken before the effect, so a class 8 message from the earlier
    // selection cannot satisfy the check.
    for (std::size_t i = before; i < engine_->Sent().size(); ++i) cleared |= engine_->Sent()[i].engineClass == 8;
    EXPECT_TRUE(cleared);
}

TEST_F(TargetFrameTest, NameMenuAndButtonsSendTheirRequests) {
    // The two posts exercise both wordings of menu item 10: post 0 offers to apply to a gang, post
    // 3 offers to invite into one.
    for (int gangPost : {0, 3}) {
        SCOPED_TRACE(gangPost);
        Start(gangPost);
        OtherPlayer(3001, "other");
        Select(3001);
        RightClickOn(g_pDlgTarget->GetNameLabel());
        CHUDMenu* menu = g_pDlgTarget->GetMenu();
        EXPECT_TRUE(Active()->IsPopup(menu));
        EXPECT_EQ(menu->FindItemByID(0)->GetCaption(), L"云中鹤");
        // Item 0 is the heading with the target's name, so it has to be disabled and cannot be
        // chosen like the entries below it.
        EXPECT_FALSE(menu->IsItemEnabled(menu->FindItemByID(0)));
        EXPECT_EQ(menu->FindItemByID(10)->GetCaption(),
                  GetHUDString(gangPost ? "IDS_MENU_TARGET_INVITE_GANG" : "IDS_MENU_TARGET_APPLY_GANG"));
        // Hiding the frame takes its menu away.
        g_pDlgTarget->Show(0);
        EXPECT_FALSE(Active()->IsPopup(menu));

        std::size_t before = SentSize();
        // The items are triggered directly, which works although the frame and its menu were just
        // hidden. Five items must give five messages; the parentheses in the expected vector mean
        // five copies of 210, not the two values 5 and 210.
        for (int item : {2, 4, 6, 9, 10}) g_pDlgTarget->OnMenuItem(item);
        EXPECT_EQ(SentIds(before), (std::vector<std::uint32_t>(5, 210)));
        // The duel remembers the opponent's low 32 bits.
        ASSERT_NE(g_pDlgPeaceDuel, nullptr);
        g_pDlgTarget->Show(1);
        // The count is taken again so that the five menu requests are not mixed with the one sent
        // by the duel button.
        before = SentSize();
        ClickOn(g_pDlgTarget->GetButtonPanel()->GetControls().m_pBtnPk);
        EXPECT_EQ(SentIds(before), std::vector<std::uint32_t>{210});
        EXPECT_EQ(g_pDlgPeaceDuel->GetOpponent(), 3001u);
        // The second pass needs a fresh world, because Start enters it again with another gang
        // post. The framework calls SetUp before the body and TearDown after it, so this pair also
        // leaves the fixture set up for the final TearDown.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace shelltest
