// The world screen in play with nothing changing but the clock: timed missions counting down, every dialog
// of the screen shown. Frames are counted, not timed: a dialog is walked only in a frame where something it
// shows changed, so at most one frame a second walks one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/MissionTimerSet.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawUnit.h"

namespace shelltest {
namespace {

class WorldScreenWalkCountTest : public DialogFixture {
protected:
    void TearDown() override {
        CHUDChangeStamp::SetVerify(true);
        DialogFixture::TearDown();
    }
    void EnterWorld() {
        StartInWorld();
        Game(3, {"u16:1", "u32:77", "str:云中客", "str:", "str:", "str:"});
        std::vector<std::string> attrs = {"u16:9"};
        // Profession, sex, level, HP, MP, face, hair, maximum HP and MP: above a quarter of HP, nothing pulses.
        for (const auto& [id, value] : std::vector<std::pair<int, int>>{
                 {20, 1}, {21, 1}, {34, 35}, {38, 8000}, {39, 3100}, {44, 1}, {45, 1}, {279, 10000}, {280, 5000}}) {
            attrs.push_back("u16:" + std::to_string(id));
            attrs.push_back("u32:" + std::to_string(value));
        }
        Game(776, attrs);
        Game(109);
        Frames(2);
    }
    // Runs the frames, verify mode off, and answers the frames in which a dialog was walked, with the names
    // of the dialogs walked in any of them and how often.
    struct Walks {
        int frames = 0;
        std::map<std::string, int> dialogs;
        std::map<std::string, int> framesOf; // frames that walked a dialog of that name
    };
    Walks Count(int frames) {
        CHUDChangeStamp::SetVerify(false);
        Walks walks;
        for (int i = 0; i < frames; ++i) {
            std::map<CHUDWindow*, std::uint32_t> last;
            for (CHUDWindow* d : Active()->GetDialogs()) last[d] = d->GetDrawUnit().lastWalk;
            const std::uint32_t units = CHUDChangeStamp::GetUnitWalks();
            Frames(1);
            if (CHUDChangeStamp::GetUnitWalks() == units) continue;
            ++walks.frames;
            std::map<std::string, int> names;
            for (CHUDWindow* d : Active()->GetDialogs()) {
                const auto it = last.find(d);
                if (it == last.end() || d->GetDrawUnit().lastWalk != it->second) ++names[d->GetWindowName()];
            }
            for (const auto& [name, count] : names) {
                walks.dialogs[name] += count;
                ++walks.framesOf[name];
            }
        }
        CHUDChangeStamp::SetVerify(true);
        return walks;
    }
    static std::string Names(const Walks& walks) {
        std::string names;
        for (const auto& [name, count] : walks.dialogs) names += " " + name + " x" + std::to_string(count);
        return names;
    }
};

constexpr int kSeconds = 10, kFramesPerSecond = 30; // the stepped clock

TEST_F(WorldScreenWalkCountTest, TwoTimedMissionsStartedTogetherWalkOneFrameASecond) {
    EnterWorld();
    ASSERT_NE(g_pMissionGuiProxy, nullptr);
    MissionTimerSet& timers = g_pMissionGuiProxy->GetTimers();
    timers.Start(1, "a", 100, true);
    timers.Start(2, "b", 100, true);
    Frames(45);
    ASSERT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
    ASSERT_NE(timers.GetDialog(1), nullptr);
    ASSERT_TRUE(timers.GetDialog(1)->IsVisible());
    Walks walks = Count(kSeconds * kFramesPerSecond);
    // The two counts turn their second in the same frame, and only that frame walks them. The mini map, shown
    // on entering the world, renews its status tooltip (the server's clock) every second, unhovered: not walked.
    EXPECT_LE(walks.frames, kSeconds + 1) << Names(walks);
    EXPECT_GE(walks.framesOf["DlgMissionTimer"], kSeconds - 1) << "the timers stopped counting:" << Names(walks);
    ASSERT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
}

TEST_F(WorldScreenWalkCountTest, EveryWorldDialogShownWalksAtMostOneFrameASecond) {
    EnterWorld();
    const std::vector<CHUDWindow*> dialogs = Active()->GetDialogs(); // showing one may reorder them
    for (CHUDWindow* dialog : dialogs) dialog->Show(1);
    // The player watches, typing into no field: a focused field's caret would blink, twice a second, and
    // walk its own dialog in each of those frames (the caret's own walk count is checked elsewhere).
    Active()->SetFocusWindow(nullptr);
    Frames(45);
    ASSERT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
    const Walks walks = Count(kSeconds * kFramesPerSecond);
    EXPECT_LE(walks.frames, kSeconds + 1) << Names(walks);
    ASSERT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
}

} // namespace
} // namespace shelltest
