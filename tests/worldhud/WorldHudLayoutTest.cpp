// The world screen's HUD at 1024 x 768 as the shell lays it out: the sample scenario "world-hud.txt" runs
// in process (a character in the field with a target, buffs, follower, trumps, ride, tracked missions and
// activities, the mini map, chat lines, bottom prompts, worn equipment and an activity invitation), and the
// rectangles of the dialogs it shows are compared: none lies over another or off the screen.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "datalayer/PayloadCodec.h"
#include "dialogs/DialogFixture.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "host/Scenario.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindow.h"

namespace shelltest {
namespace {

struct Shown {
    std::string name;
    HUD_RECT rect; // on the screen
};

bool Overlap(const HUD_RECT& a, const HUD_RECT& b) {
    return a.pos.x < b.pos.x + b.size.width && b.pos.x < a.pos.x + a.size.width && a.pos.y < b.pos.y + b.size.height &&
           b.pos.y < a.pos.y + a.size.height;
}

std::string Describe(const Shown& s) {
    std::ostringstream out;
    out << s.name << " (" << s.rect.pos.x << "," << s.rect.pos.y << " " << s.rect.size.width << "x" << s.rect.size.height
        << ")";
    return out.str();
}

class WorldHudLayoutTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        host::Scenario::SetItemWriter(&DataLayerWriteItemField);
    }
    void TearDown() override {
        DialogFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }

    // Starts the shell with the sample scenario attached; its actions run as the frames pass (its
    // screenshots are left out: the pictures are the visual test's).
    void StartScenario(const std::string& file) {
        std::ifstream in(client_ + "/scenarios/" + file);
        ASSERT_TRUE(in) << file;
        std::string text, line;
        while (std::getline(in, line))
            if (line.find(" screenshot ") == std::string::npos) text += line + "\n";
        ASSERT_TRUE(scenario_.Parse(text)) << file;
        Attach();
        scenario_.Attach(*engine_);
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
    }

    // The visible dialogs of the world screen, popups included, each clipped to the screen.
    std::vector<Shown> ShownDialogs() const {
        std::vector<Shown> shown;
        auto add = [&](CHUDWindow* window) {
            if (!window->IsVisible()) return;
            shown.push_back({window->GetWindowName(), window->GetScreenRect()});
        };
        for (CHUDWindow* dialog : Active()->GetDialogs()) add(dialog);
        for (CHUDWindow* popup : Active()->GetPopups()) add(popup);
        return shown;
    }

    host::Scenario scenario_;
};

// The dialogs a player in the field sees together; an invitation lies over none of them either.
const char* const kHud[] = {"DlgChar_Head",     "DlgTarget",          "DlgChar_Buff",       "DlgShortcutBar",
                            "DlgTrumpShortcutBar", "DlgPetShortcutBar", "DlgRide",           "DlgMissionTrack",
                            "DlgActivityTrack", "DlgMiniMap",         "DlgChat_Top",        "DlgChat_Bottom",
                            "DlgChat_Input",    "DlgSystem_Prompt",   "Dlg_Equipment_Life", "DlgBulletin"};

bool IsInvitation(const std::string& name) {
    return name.rfind("DlgInvite", 0) == 0;
}

const Shown* FindShown(const std::vector<Shown>& shown, const std::string& name) {
    for (const Shown& s : shown)
        if (s.name == name) return &s;
    return nullptr;
}

TEST_F(WorldHudLayoutTest, DialogsShownTogetherInTheFieldLieSideBySide) {
    StartScenario("world-hud.txt");
    Frames(7); // the scenario's first picture
    const std::vector<Shown> shown = ShownDialogs();
    auto find = [&](const std::string& name) {
        return std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.name == name; });
    };
    for (const char* name : kHud) EXPECT_NE(find(name), shown.end()) << name << " is not shown";
    const bool invited = std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return IsInvitation(s.name); });
    EXPECT_TRUE(invited) << "no invitation is shown";

    std::vector<Shown> checked;
    for (const Shown& s : shown) {
        const bool hud = std::find(std::begin(kHud), std::end(kHud), s.name) != std::end(kHud);
        if (hud || IsInvitation(s.name)) checked.push_back(s);
    }
    const HUD_RECT screen{HUD_POSITION(0, 0), HUD_SIZE(1024, 768)};
    for (const Shown& s : checked) {
        // The chat input keeps its edit box left of the screen until it is opened; its channel bar shows.
        if (s.name == "DlgChat_Input") continue;
        const HUD_RECT& r = s.rect;
        EXPECT_TRUE(r.pos.x >= 0 && r.pos.y >= 0 && r.pos.x + r.size.width <= screen.size.width &&
                    r.pos.y + r.size.height <= screen.size.height)
            << Describe(s) << " runs off the screen";
    }
    for (std::size_t i = 0; i < checked.size(); ++i)
        for (std::size_t j = i + 1; j < checked.size(); ++j) {
            const Shown& a = checked[i];
            const Shown& b = checked[j];
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << Describe(a) << " overlaps " << Describe(b);
        }
}

// The windows that come and go in the field, each shown over the scene of the first picture: the notices
// under the target frame (online reward, newbie reward, growth assistant), which lie beside each other too,
// the guild battle's and the tussle's scoreboards and the team frames lie over no HUD dialog and no
// invitation, and a team in a battle sees its frames beside the scoreboard. The team frames stand beside
// the chat views' lines, which run under them: what they must clear is the chat's channel bar.
TEST_F(WorldHudLayoutTest, NoticesScoreboardsAndTeamFramesLieBesideTheHud) {
    StartScenario("world-hud.txt");
    Frames(7);
    const char* const notices[] = {"DlgOLReward", "DlgReward_NewHand", "DlgGrowAssist_MiniBtn"};
    const char* const scoreboards[] = {"DlgGangBattle_Scoreboard", "DlgTussle_Scoreboard"};
    std::vector<std::string> comers(std::begin(notices), std::end(notices));
    comers.insert(comers.end(), std::begin(scoreboards), std::end(scoreboards));
    comers.push_back("DlgTeammate");
    for (const std::string& name : comers) {
        CHUDWindow* window = FindWorldScreenDialog(name.c_str());
        ASSERT_NE(window, nullptr) << name;
        window->Show(1);
    }
    Frames(1);
    const std::vector<Shown> shown = ShownDialogs();
    std::vector<Shown> hud;
    for (const Shown& s : shown)
        if (std::find(std::begin(kHud), std::end(kHud), s.name) != std::end(kHud) || IsInvitation(s.name))
            hud.push_back(s);
    for (const std::string& name : comers) {
        const Shown* comer = FindShown(shown, name);
        ASSERT_NE(comer, nullptr) << name << " is not shown";
        for (const Shown& other : hud) {
            const bool chatLines = name == "DlgTeammate" && (other.name == "DlgChat_Top" || other.name == "DlgChat_Bottom");
            if (chatLines) continue;
            EXPECT_FALSE(Overlap(comer->rect, other.rect)) << Describe(*comer) << " overlaps " << Describe(other);
        }
    }
    for (std::size_t i = 0; i < std::size(notices); ++i)
        for (std::size_t j = i + 1; j < std::size(notices); ++j) {
            const Shown* a = FindShown(shown, notices[i]);
            const Shown* b = FindShown(shown, notices[j]);
            ASSERT_TRUE(a && b);
            EXPECT_FALSE(Overlap(a->rect, b->rect)) << Describe(*a) << " overlaps " << Describe(*b);
        }
    const Shown* team = FindShown(shown, "DlgTeammate");
    ASSERT_NE(team, nullptr);
    for (const char* name : scoreboards) {
        const Shown* board = FindShown(shown, name);
        ASSERT_NE(board, nullptr);
        EXPECT_FALSE(Overlap(board->rect, team->rect)) << Describe(*board) << " overlaps " << Describe(*team);
    }
}

// The tussle's result comes while its scoreboard still counts: it lies beside the scoreboard and over no HUD
// dialog, so both stay readable. (An invitation may come over it: both are answered and closed.)
TEST_F(WorldHudLayoutTest, TussleResultLiesBesideItsScoreboardAndTheHud) {
    StartScenario("world-hud.txt");
    Frames(7);
    for (const char* name : {"DlgTussle_Scoreboard", "DlgTussle_Result"}) {
        CHUDWindow* window = FindWorldScreenDialog(name);
        ASSERT_NE(window, nullptr) << name;
        window->Show(1);
    }
    Frames(1);
    const std::vector<Shown> shown = ShownDialogs();
    const Shown* result = FindShown(shown, "DlgTussle_Result");
    const Shown* board = FindShown(shown, "DlgTussle_Scoreboard");
    ASSERT_TRUE(result && board);
    EXPECT_FALSE(Overlap(result->rect, board->rect)) << Describe(*result) << " overlaps " << Describe(*board);
    for (const char* name : kHud) {
        const Shown* hud = FindShown(shown, name);
        ASSERT_NE(hud, nullptr) << name;
        EXPECT_FALSE(Overlap(result->rect, hud->rect)) << Describe(*result) << " overlaps " << Describe(*hud);
    }
}

// The item tips opened from the bottom chat view, with the helmet the player wears beside the linked sword,
// lie over neither the trackers nor the mini map, the portraits, the bars or the chat views. Only the buff
// rows' dialog, which reaches far to the right of its few icons, may lie under them.
TEST_F(WorldHudLayoutTest, ChatItemTipsLieBesideTheTrackersAndTheMiniMap) {
    StartScenario("world-hud.txt");
    Frames(11); // the scenario's second picture
    const std::vector<Shown> shown = ShownDialogs();
    const Shown* tips = FindShown(shown, "DlgChatItemTips");
    ASSERT_NE(tips, nullptr) << "the item tips are not shown";
    EXPECT_GE(tips->rect.size.width, 2 * 240) << "no comparison panel";
    for (const char* name : kHud) {
        const Shown* hud = FindShown(shown, name);
        if (!hud || hud->name == "DlgChar_Buff") continue;
        EXPECT_FALSE(Overlap(tips->rect, hud->rect)) << Describe(*tips) << " overlaps " << Describe(*hud);
    }
}

// A window the player opens over the HUD (the bag over the mission tracker) is drawn in front of it, a
// window opened after it in front of both, and a tracker shown again (a mission or level update) stays
// behind them: the trackers are moved by their title bars, never raised.
TEST_F(WorldHudLayoutTest, AnOpenedWindowComesInFrontOfTheTrackers) {
    StartScenario("world-hud.txt");
    Frames(7);
    CHUDWindow* tracker = FindWorldScreenDialog("DlgMissionTrack");
    CHUDWindow* bag = FindWorldScreenDialog("DlgPackage");
    CHUDWindow* book = FindWorldScreenDialog("DlgSpell");
    ASSERT_TRUE(tracker && bag && book);
    ASSERT_TRUE(tracker->IsVisible());
    const auto order = [&](const CHUDWindow* window) {
        const auto& dialogs = Active()->GetDialogs();
        return std::find(dialogs.begin(), dialogs.end(), window) - dialogs.begin();
    };
    ASSERT_LT(order(bag), order(tracker)) << "made before the tracker";
    bag->Show(1);
    Frames(1);
    EXPECT_GT(order(bag), order(tracker));
    book->Show(1);
    Frames(1);
    EXPECT_GT(order(book), order(bag));
    for (const char* name : {"DlgMissionTrack", "DlgActivityTrack"}) {
        CHUDWindow* shownAgain = FindWorldScreenDialog(name);
        ASSERT_NE(shownAgain, nullptr);
        shownAgain->Show(0);
        shownAgain->Show(1);
        Frames(1);
        EXPECT_GT(order(bag), order(shownAgain)) << name;
    }
}

// The two stance slots are a small dialog of their own over the notch in the middle of the shortcut bar.
// They stay in front of the bar when a window closes (the quit reminder, twice through the system menu)
// and when the player presses a slot of the bar: the bar lies at the screen's foot and is never raised.
TEST_F(WorldHudLayoutTest, TheStanceSlotsStayInFrontOfTheShortcutBar) {
    StartScenario("quit.txt");
    Frames(1);
    CHUDWindow* bar = FindWorldScreenDialog("DlgShortcutBar");
    CHUDWindow* stances = FindWorldScreenDialog("DlgTypeSpell");
    ASSERT_TRUE(bar && stances);
    const auto inFront = [&] {
        const auto& dialogs = Active()->GetDialogs();
        return std::find(dialogs.begin(), dialogs.end(), stances) > std::find(dialogs.begin(), dialogs.end(), bar);
    };
    for (int frame = 2; frame <= 8; ++frame) {
        Frames(1);
        ASSERT_TRUE(stances->IsVisible()) << "frame " << frame;
        EXPECT_TRUE(inFront()) << "frame " << frame;
    }
    // The first slot of the bar's lower left row, pressed and released.
    ASSERT_TRUE(FindWorldScreenDialog("DlgQuit_First")->IsVisible());
    FindWorldScreenDialog("DlgQuit_First")->Show(0);
    const HUD_POSITION slot = bar->GetScreenRect().pos + HUD_POSITION(20, 60);
    engine_->Mouse(engine::kWmLButtonDown, slot.x, slot.y);
    engine_->Mouse(engine::kWmLButtonUp, slot.x, slot.y);
    Frames(1);
    EXPECT_TRUE(inFront()) << "after a press on the bar";
}

} // namespace
} // namespace shelltest
