// The character selection: the slots filled from the character list, the remembered character, the
// pending deletions and their count-downs, deleting and restoring, the pick and the way into the world,
// and the refusals that give the controls back.
#include <algorithm>
#include <filesystem>

#include <lua.hpp>

#include "LoginFixture.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgCharSelExit.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/PathResolver.h"
#include "platform/VirtualKeys.h"
#include "shell/KeyStates.h"

namespace shelltest {
namespace {

struct Character {
    std::uint32_t id;
    std::string name;
    std::uint32_t deletionEnd = 0;
};

class CharacterSelectionTest : public LoginFixture {
protected:
    // The lines of the server (line 3 current) and the character list, as the server sends them.
    void ReceiveList(const std::vector<Character>& characters) {
        QueueList(characters);
        Frames(1);
    }
    // The same, delivered at the next frame pass (a modal box's frames included).
    void QueueList(const std::vector<Character>& characters) {
        Game(29, {"u32:3", "u16:2", "u32:3", "u32:2", "u8:1", "u32:4", "u32:0", "u8:0"});
        std::vector<std::string> fields{"u16:" + std::to_string(characters.size())};
        for (const Character& c : characters) {
            for (const std::string& f : {"u32:" + std::to_string(c.id), "str:" + c.name, std::string("u32:1"),
                                         std::string("u32:25"), std::string("u32:101"),
                                         "u32:" + std::to_string(c.deletionEnd)})
                fields.push_back(f);
        }
        Game(89, fields);
    }
    std::vector<std::uint32_t> SelectOks(std::size_t from) const {
        std::vector<std::uint32_t> ids;
        for (const auto& m : SentWith(142, from)) ids.push_back(PayloadReader(m).U32());
        return ids;
    }
    // The deletion requests from the index on: character id and text.
    std::vector<std::pair<std::uint32_t, std::string>> Deletions(std::size_t from) const {
        std::vector<std::pair<std::uint32_t, std::string>> out;
        for (const auto& m : SentWith(133, from)) {
            PayloadReader r(m);
            const std::uint32_t id = r.U32();
            out.emplace_back(id, r.EngineText());
        }
        return out;
    }
    // The selected character's record, as the server sends it after the selection: the enter-world button
    // picks only with it.
    static std::vector<std::string> Record(std::uint32_t id) {
        std::vector<std::string> record = {"u16:35", "u32:" + std::to_string(id)};
        for (int i = 0; i < 19; ++i) record.push_back("u32:0");
        for (const char* f : {"u32:1", "u32:1"}) record.push_back(f);
        for (int i = 0; i < 12; ++i) record.push_back("u32:0");
        for (const char* f : {"u32:42", "str:甲", "str:", "str:", "str:"}) record.push_back(f);
        return record;
    }
    void SetServerSeconds(std::uint32_t seconds) {
        Game(344, {"u32:0", "u32:" + std::to_string(seconds)});
        Frames(1);
    }
};

TEST_F(CharacterSelectionTest, ListFillsFiveSlotsAndSelectsTheRememberedCharacter) {
    StartAtLogin();
    ASSERT_NE(g_pDlgCharSel, nullptr);
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    g_ProfileAccount.SetSetting("LastPlayer", 33);
    const std::size_t mark = SentSize();
    ReceiveList({{11, "甲"}, {22, "乙"}, {33, "丙"}, {44, "丁"}, {55, "戊"}, {66, "己"}});
    EXPECT_TRUE(g_pDlgCharSel->IsVisible());
    for (int i = 0; i < DlgCharSel::kSlots; ++i)
        EXPECT_EQ(g_pDlgCharSel->GetSlotRadio(i)->GetWindowData(), (i + 1) * 11) << i;
    EXPECT_EQ(g_pDlgCharSel->GetSlotName(1)->GetCaption(), L"乙");
    EXPECT_EQ(g_pDlgCharSel->GetSlotLevel(0)->GetCaption(), platform::FormatWide(GetHUDString("IDS_DLG_CHARSEL_LEVEL"), 25));
    EXPECT_FALSE(g_pDlgCharSel->GetCreateButton()->IsEnable()) << "five shown, the sixth only counted";
    EXPECT_EQ(g_pDlgCharSel->GetSelectedCharacterId(), 33u);
    EXPECT_EQ(g_pDlgCharSel->GetSlotRadio(2)->GetCheck(), 1);
    EXPECT_EQ(SelectOks(mark), std::vector<std::uint32_t>{33});
    const auto sent = SentWith(142, mark);
    PayloadReader r(sent[0]);
    r.U32();
    EXPECT_EQ(r.Bits(1), 1u);

    // A remembered character that is gone falls back to the first.
    g_ProfileAccount.SetSetting("LastPlayer", 99);
    const std::size_t again = SentSize();
    ReceiveList({{11, "甲"}, {22, "乙"}});
    EXPECT_EQ(SelectOks(again), std::vector<std::uint32_t>{11});
    EXPECT_TRUE(g_pDlgCharSel->GetCreateButton()->IsEnable());
    EXPECT_FALSE(g_pDlgCharSel->GetSlotName(2)->IsVisible());
}

TEST_F(CharacterSelectionTest, ScriptLineFunctionsFillTheLineDialogAndConfirmTheSelectedLine) {
    StartAtLogin();
    ASSERT_NE(g_pIntroAndThreadDlg, nullptr);
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    auto run = [](const char* code) {
        lua_State* L = CHUDScriptHost_Instance().GetState();
        std::string error;
        if (luaL_dostring(L, code) != 0) error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_settop(L, 0);
        return error;
    };
    auto confirmed = [this](std::size_t from) {
        std::vector<std::uint32_t> lines;
        for (const auto& m : SentWith(30, from)) lines.push_back(PayloadReader(m).U32());
        return lines;
    };
    int last = 0;

    // No lines yet: nothing to select, nothing to confirm.
    std::size_t mark = SentSize();
    EXPECT_EQ(run("assert(InitServerThread() == 1)\nassert(SendSelServerThread() == 0)"), "");
    EXPECT_TRUE(confirmed(mark).empty());
    EXPECT_FALSE(g_ProfileAccount.GetSetting("LastServerThread", last));

    ReceiveList({{11, "甲"}}); // lines 3 (current) and 4
    const struct {
        int remembered;
        std::uint32_t selected; // the remembered line, or row 0 when it is not listed
    } cases[] = {{4, 4}, {99, 3}};
    for (const auto& c : cases) {
        g_ProfileAccount.SetSetting("LastServerThread", c.remembered);
        mark = SentSize();
        EXPECT_EQ(run("assert(InitServerThread() == 1)\nassert(SendSelServerThread() == 1)"), "") << c.remembered;
        EXPECT_EQ(g_pIntroAndThreadDlg->GetSelectedLineId(), static_cast<std::int32_t>(c.selected)) << c.remembered;
        EXPECT_EQ(confirmed(mark), std::vector<std::uint32_t>{c.selected}) << c.remembered;
        ASSERT_TRUE(g_ProfileAccount.GetSetting("LastServerThread", last));
        EXPECT_EQ(last, static_cast<int>(c.selected)) << c.remembered;
    }
}

// The script function "ReturnToCharSelDialog": the two return messages, then the selection as it stands:
// the slots filled again from the list, the character that was selected told to the server again with flag 1,
// the dialog shown.
TEST_F(CharacterSelectionTest, ReturnToTheSelectionRefreshesReselectsAndShowsIt) {
    StartAtLogin();
    ASSERT_NE(g_pDlgCharSel, nullptr);
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    ReceiveList({{11, "甲"}, {22, "乙"}, {33, "丙"}});
    g_pDlgCharSel->SelectCharacter(22, 0);
    g_pDlgCharSel->Show(0);
    g_pDlgCharSel->GetSlotName(2)->SetCaption(L"旧");
    g_pDlgCharSel->GetSlotName(2)->Show(0);
    const std::size_t mark = SentSize();
    lua_State* L = CHUDScriptHost_Instance().GetState();
    ASSERT_EQ(luaL_dostring(L, "ReturnToCharSelDialog()"), 0) << lua_tostring(L, -1);
    lua_settop(L, 0);
    EXPECT_EQ(SentWith(137, mark).size(), 2u);
    EXPECT_TRUE(g_pDlgCharSel->IsVisible());
    EXPECT_EQ(g_pDlgCharSel->GetSlotName(2)->GetCaption(), L"丙") << "the slots filled again";
    EXPECT_TRUE(g_pDlgCharSel->GetSlotName(2)->IsVisible());
    EXPECT_EQ(g_pDlgCharSel->GetSelectedCharacterId(), 22u);
    EXPECT_EQ(g_pDlgCharSel->GetSlotRadio(1)->GetCheck(), 1);
    ASSERT_EQ(SelectOks(mark), std::vector<std::uint32_t>{22});
    PayloadReader r(SentWith(142, mark)[0]);
    r.U32();
    EXPECT_EQ(r.Bits(1), 1u) << "flag 1";
    const auto ids = SentIds(mark);
    EXPECT_LT(std::find(ids.begin(), ids.end(), 137u) - ids.begin(), std::find(ids.begin(), ids.end(), 142u) - ids.begin())
        << "the return messages first";
}

// 返回服务器列表 logs out of the server and leaves the server list alone on the screen, as at start-up: the
// lines, the characters, the rotate dialog and the exit menu of the account left go.
TEST_F(CharacterSelectionTest, TheServerButtonLeavesTheServerListAlone) {
    StartAtLogin();
    ASSERT_NE(g_pDlgCharSelExit, nullptr);
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    ReceiveList({{11, "甲"}, {22, "乙"}});
    g_pDlgServerList->Show(0);
    g_pDlgCharSel->Show(1);
    g_pIntroAndThreadDlg->Show(1);
    g_pDlgCharRotate->Show(1);
    g_pDlgCharSelExit->ShowWithButtons();
    const std::size_t mark = SentSize();
    g_pDlgCharSelExit->GetServerButton()->Click();
    Frames(1);
    EXPECT_EQ(SentWith(15, mark).size(), 1u) << "the disconnect";
    EXPECT_TRUE(g_pDlgServerList->IsVisible());
    const struct {
        const char* name;
        CHUDDialog* dialog;
    } left[] = {{"characters", g_pDlgCharSel},
                {"lines", g_pIntroAndThreadDlg},
                {"rotate", g_pDlgCharRotate},
                {"exit menu", g_pDlgCharSelExit}};
    for (const auto& d : left) EXPECT_FALSE(d.dialog->IsVisible()) << d.name << " stayed behind the server list";
}

TEST_F(CharacterSelectionTest, PendingDeletionCountsDownAndRestoresAtTheEnd) {
    StartAtLogin();
    SetServerSeconds(1000000);
    ReceiveList({{11, "甲", 1000000 + 2 * 3600 + 5 * 60}, {22, "乙", 999000}, {33, "丙"}});
    const CHUDString suffix = GetHUDString("IDS_DLGITEMPASSWORD_RESTORE_TIME");
    EXPECT_EQ(g_pDlgCharSel->GetSlotLastPos(0)->GetCaption(),
              platform::FormatWide(GetHUDString("IDS_DLG_CHAR_SEL_HM_FMT"), 2, 5) + suffix);
    EXPECT_EQ(g_pDlgCharSel->GetSlotLastPos(1)->GetCaption(),
              platform::FormatWide(GetHUDString("IDS_DLG_CHAR_SEL_HM_FMT"), 0, 0) + suffix)
        << "an end already past shows 0";
    EXPECT_EQ(g_pDlgCharSel->GetDeleteButton()->GetCaption(), GetHUDString("IDS_DLGITEMPASSWORD_RESTORE_CAPTION"));

    const std::size_t mark = SentSize();
    for (int i = 0; i < 7499; ++i) g_pDlgCharSel->TickCountdowns();
    EXPECT_TRUE(Deletions(mark).empty());
    g_pDlgCharSel->TickCountdowns();
    using D = std::vector<std::pair<std::uint32_t, std::string>>;
    EXPECT_EQ(Deletions(mark), (D{{11, ""}})) << "only the live count-down sends, once";
    for (int i = 0; i < 10; ++i) g_pDlgCharSel->TickCountdowns();
    EXPECT_EQ(Deletions(mark).size(), 1u);

    // The restore button sends the empty text for the selected character.
    g_pDlgCharSel->GetDeleteButton()->Click();
    EXPECT_EQ(Deletions(mark).back(), (std::pair<std::uint32_t, std::string>{11, ""}));
}

TEST_F(CharacterSelectionTest, DeletionTakesTheConfirmationWordInAnyCase) {
    StartAtLogin();
    ReceiveList({{11, "甲"}, {22, "乙"}});
    g_pDlgCharSel->SelectCharacter(22, 1);
    struct Case {
        const char* typed;
        bool sent;
    };
    for (const Case c : {Case{"yes", true}, Case{"no", false}}) {
        std::wstring confirm;
        std::map<std::uint64_t, std::function<void()>> steps;
        for (int f = 1; f <= 12; ++f)
            steps[f] = [&] {
                if (Active()->GetModalStack().empty()) return;
                if (auto* input = dynamic_cast<CHUDInputBox*>(Active()->GetModalStack().back())) {
                    // Typed as the player types it: the OK button follows the field.
                    if (input->GetActiveEdit()->GetText().empty()) Type(c.typed);
                    input->GetOKButton()->Click();
                } else if (CHUDMessageBox* box = ModalBox()) {
                    confirm = box->GetLabel()->GetCaption();
                    box->GetButton(0)->Click();
                }
            };
        Script(std::move(steps));
        const std::size_t mark = SentSize();
        g_pDlgCharSel->DeleteSelected();
        Frames(1);
        if (c.sent) {
            EXPECT_EQ(confirm, platform::FormatWide(GetHUDString("IDS_DLG_CHARSEL_DELETE_CONFIRM"), std::wstring(L"乙")));
            EXPECT_EQ(Deletions(mark), (std::vector<std::pair<std::uint32_t, std::string>>{{22, "YES"}}));
        } else {
            EXPECT_EQ(confirm, GetHUDString("IDS_DLG_CHARSEL_DELETE_ERROR"));
            EXPECT_TRUE(Deletions(mark).empty());
        }
    }
}

TEST_F(CharacterSelectionTest, DeletionGoesToTheCharacterTheQuestionNamed) {
    // The character list comes again while the question runs (its frames deliver it), which selects
    // another character.
    StartAtLogin();
    const struct {
        const char* name;
        std::vector<Character> listThen;
        std::vector<std::pair<std::uint32_t, std::string>> sent;
    } rows[] = {
        {"the list again", {{11, "甲"}, {22, "乙"}}, {{22, "YES"}}},
        {"the character gone", {{11, "甲"}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ReceiveList({{11, "甲"}, {22, "乙"}});
        g_pDlgCharSel->SelectCharacter(22, 1);
        int asked = 0;
        std::map<std::uint64_t, std::function<void()>> steps;
        for (int f = 1; f <= 16; ++f)
            steps[f] = [&] {
                if (Active()->GetModalStack().empty()) return;
                if (auto* input = dynamic_cast<CHUDInputBox*>(Active()->GetModalStack().back())) {
                    if (input->GetActiveEdit()->GetText().empty()) Type("yes");
                    input->GetOKButton()->Click();
                } else if (CHUDMessageBox* box = ModalBox()) {
                    if (++asked == 1) {
                        EXPECT_EQ(box->GetLabel()->GetCaption(),
                                  platform::FormatWide(GetHUDString("IDS_DLG_CHARSEL_DELETE_CONFIRM"), std::wstring(L"乙")));
                        QueueList(row.listThen);
                    } else if (asked == 4) {
                        box->GetButton(0)->Click();
                    }
                }
            };
        Script(std::move(steps));
        const std::size_t mark = SentSize();
        g_pDlgCharSel->DeleteSelected();
        Frames(1);
        EXPECT_EQ(Deletions(mark), row.sent);
    }
}

TEST_F(CharacterSelectionTest, PickGoesOutWithTheLineAndTheWorldEntryIsAnswered) {
    StartAtLogin();
    ReceiveList({{11, "甲"}});
    ASSERT_NE(g_pIntroAndThreadDlg, nullptr);
    EXPECT_EQ(g_pIntroAndThreadDlg->GetSelectedLineId(), 3);
    std::size_t mark = SentSize();
    EXPECT_EQ(SendSelCharPickImpl(), 1);
    auto picks = SentWith(90, mark);
    ASSERT_EQ(picks.size(), 1u);
    PayloadReader r(picks[0]);
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_EQ(r.U32(), 11u);

    mark = SentSize();
    Game(104);
    Frames(1);
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{294});

    // A new character is selected (flag 0) and picked at once.
    mark = SentSize();
    Game(89, {"u16:2", "u32:11", "str:甲", "u32:1", "u32:25", "u32:101", "u32:0", "u32:12", "str:新", "u32:2", "u32:1",
              "u32:101", "u32:0"});
    Game(125, {"u32:12"});
    Frames(1);
    EXPECT_EQ(SelectOks(mark).back(), 12u);
    picks = SentWith(90, mark);
    ASSERT_FALSE(picks.empty());
    PayloadReader p(picks.back());
    p.U32();
    EXPECT_EQ(p.U32(), 12u);

    // A creation answer without its character, or a refusal of a deletion without its reason, is refused:
    // no pick goes out and no box opens.
    mark = SentSize();
    Game(125, {});
    Game(139, {});
    Frames(1);
    EXPECT_TRUE(SentWith(90, mark).empty());
    EXPECT_EQ(TopBoxText(), std::wstring());
}

TEST_F(CharacterSelectionTest, PickFailuresShowTheirTextAndGiveTheControlsBack) {
    StartAtLogin();
    ReceiveList({{11, "甲"}});
    struct Case {
        std::uint32_t code;
        const char* key;
        bool enables;
    };
    const Case cases[] = {{2, "IDS_DLG_CHARSEL_CPR_NO_SUCH_REGION", true},
                          {5, "IDS_DLG_CHARSEL_PICK_CHAR_FAIL_LINEFULL", true}, // another line may be picked
                          {6, nullptr, false},
                          {77, "IDS_DLG_CHARSEL_FAILED", true}};
    for (const Case& c : cases) {
        g_pDlgCharSel->Enable(0);
        Game(91, {"u32:" + std::to_string(c.code)});
        Frames(1);
        EXPECT_EQ(TopBoxText(), c.key ? GetHUDString(c.key) : std::wstring()) << c.code;
        EXPECT_EQ(g_pDlgCharSel->IsEnable(), c.enables) << c.code;
        CloseTopBox();
    }
    g_pDlgCharSel->Enable(0);
    Game(102);
    Frames(1);
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_DLG_CHARSEL_WORLD_ENTER_CHAR_LOGGEDIN"));
    EXPECT_TRUE(g_pDlgCharSel->IsEnable());
}

// The enter-world button sends the pick once: this dialog, the button and the exit menu stay disabled while
// the pick is out, and come back on every road that ends it: the server refuses it (a verification asked for
// keeps them disabled), the character enters the world, the server takes the player back to the selection or
// to the login.
TEST_F(CharacterSelectionTest, TheEnterWorldButtonPicksOnceWhileThePickIsOut) {
    StartAtLogin();
    ReceiveList({{11, "甲"}});
    const std::vector<std::string> record = Record(11);
    Game(109, record);
    Frames(1);
    ASSERT_NE(g_pDlgCharRotate, nullptr);
    ASSERT_NE(g_pDlgCharSelExit, nullptr);
    CHUDButton* enter = g_pDlgCharRotate->GetEnterWorldButton();
    ASSERT_TRUE(enter->IsEnable());
    const struct {
        const char* name;
        std::uint32_t id;
        std::vector<std::string> fields;
        bool back; // the controls are given back
    } answers[] = {
        {"a verification is asked for", 91, {"u32:6"}, false},
        {"the line is full", 91, {"u32:5"}, true},
        {"the pick failed", 91, {"u32:77"}, true},
        {"the world refused the character", 102, {}, true},
        {"the character is in the world", 3, {"u16:1", "u32:11", "str:甲", "str:", "str:", "str:"}, true},
        {"back to the selection", 27, {}, true},
        {"back to the login", 28, {}, true},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        Game(109, record); // again after a logout
        Frames(1);
        const std::size_t mark = SentSize();
        const bool free = enter->IsEnable(); // else the last pick is still out
        enter->Click();
        Frames(1);
        enter->Click(); // the next frame's click
        Frames(1);
        EXPECT_EQ(SentWith(90, mark).size(), free ? 1u : 0u);
        EXPECT_FALSE(g_pDlgCharSel->IsEnable());
        EXPECT_FALSE(enter->IsEnable());
        EXPECT_FALSE(g_pDlgCharSelExit->IsEnable());
        // The rest of the screen a pick makes moot: the line list and the turn arrows.
        const CHUDWindow* alsoHeld[] = {g_pIntroAndThreadDlg, g_pDlgCharRotate->GetRotateLeftButton(),
                                        g_pDlgCharRotate->GetRotateRightButton()};
        for (const CHUDWindow* w : alsoHeld) EXPECT_FALSE(w->IsEnable()) << w->GetWindowName();
        Game(a.id, a.fields);
        Frames(1);
        CloseTopBox();
        EXPECT_EQ(g_pDlgCharSel->IsEnable(), a.back);
        EXPECT_EQ(enter->IsEnable(), a.back);
        EXPECT_EQ(g_pDlgCharSelExit->IsEnable(), a.back);
        for (const CHUDWindow* w : alsoHeld) EXPECT_EQ(w->IsEnable() != 0, a.back) << w->GetWindowName();
    }
}

// Enter on the selection is the enter-world button's: the pick goes out and the key is taken, so that the
// engine command bound to it has nothing left to do.
TEST_F(CharacterSelectionTest, EnterPicksAndIsTaken) {
    StartAtLogin();
    ReceiveList({{11, "甲"}});
    Game(109, Record(11));
    Frames(1);
    Active()->ActivateDialog(g_pDlgCharSel);
    ASSERT_EQ(Active()->GetFocusWindow(), g_pDlgCharSel);
    const std::size_t mark = SentSize();
    engine_->KeyDown(platform::VK_RETURN);
    EXPECT_TRUE(g_hudTookInput) << "the key went on";
    engine_->KeyUp(platform::VK_RETURN);
    Frames(1);
    EXPECT_EQ(SentWith(90, mark).size(), 1u);
}

TEST_F(CharacterSelectionTest, PlayerLoginRecordsTheLastCharacterAndLoopsThePickApproval) {
    StartAtLogin();
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    std::filesystem::create_directories(root_.File("Profiles"));
    ASSERT_TRUE(platform::WriteFileAtomic(root_.File("Profiles/DefUserSetting.xml"),
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profile/>\n"));
    Game(1, {"str:player/01"});
    ReceiveList({{11, "甲"}});
    Game(109, {"u16:35", "u32:11", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0",
               "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:2",
               "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0",
               "u32:0", "u32:0", "u32:40", "str:甲", "str:", "str:", "str:"});
    Frames(1);
    Game(3);
    Frames(2);
    int last = 0;
    EXPECT_TRUE(g_ProfileAccount.GetSetting("LastPlayer", last));
    EXPECT_EQ(last, 11);
    EXPECT_TRUE(g_ProfileCharacter.IsLoaded());
    // The account's name never chooses a folder: it is encoded into one name.
    EXPECT_TRUE(std::filesystem::exists(root_.File("Profiles/Server07/player%2F01/11.xml")));
}

} // namespace
} // namespace shelltest
