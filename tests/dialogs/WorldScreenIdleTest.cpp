// The world screen with its usual dialogs, left idle on the stepped clock: almost every frame repeats the
// last one and is not walked, and a server message that changes a shown value makes the next frame walk.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "GuiInterfaces/npc/DlgMissionTimer.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/MissionTimerSet.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDProgressBar.h"

namespace shelltest {
namespace {

class WorldScreenIdleTest : public DialogFixture {
protected:
    void TearDown() override {
        CHUDChangeStamp::SetVerify(true);
        DialogFixture::TearDown();
    }
    void Attributes(std::vector<std::pair<int, std::uint32_t>> attrs) {
        std::vector<std::string> fields = {"u16:" + std::to_string(attrs.size())};
        for (const auto& a : attrs) {
            fields.push_back("u16:" + std::to_string(a.first));
            fields.push_back("u32:" + std::to_string(a.second));
        }
        Game(776, fields);
        Game(109);
    }
    // The mini map shows on entering the world and draws its masked picture through an effect shader: it
    // stays open, and the idle screen holds it.
    static void ExpectMiniMapShown() {
        CHUDWindow* map = FindWorldScreenDialog("DlgMiniMap");
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->IsVisible());
    }
};

TEST_F(WorldScreenIdleTest, IdleFramesAreSkippedAndAChangedValueIsWalkedInTheNextFrame) {
    StartInWorld();
    auto* head = dynamic_cast<DlgCharHead*>(FindWorldScreenDialog("DlgChar_Head"));
    ASSERT_NE(head, nullptr);
    Game(3, {"u16:1", "u32:77", "str:云中客", "str:", "str:", "str:"});
    // Profession, sex, level, HP, MP, face, hair, maximum HP and MP: above a quarter of HP, nothing pulses.
    Attributes({{20, 1}, {21, 1}, {34, 35}, {38, 8000}, {39, 3100}, {44, 1}, {45, 1}, {279, 10000}, {280, 5000}});
    // Settling in, with every frame that would be skipped checked against the last one.
    Frames(30);
    ASSERT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
    ASSERT_TRUE(head->IsVisible());
    ExpectMiniMapShown();

    CHUDChangeStamp::SetVerify(false);
    const int kIdle = 300;
    const std::uint64_t skipped = CHUDChangeStamp::GetSkippedFrames();
    const std::uint32_t walks = CHUDChangeStamp::GetWalk();
    Frames(kIdle);
    const std::uint64_t idleSkipped = CHUDChangeStamp::GetSkippedFrames() - skipped;
    const std::uint32_t idleWalks = CHUDChangeStamp::GetWalk() - walks;
    EXPECT_EQ(idleSkipped + idleWalks, std::uint64_t(kIdle));
    // Ten seconds of the stepped clock in which nothing the screen shows changes.
    EXPECT_GE(idleSkipped, std::uint64_t(kIdle * 95 / 100)) << idleWalks << " of " << kIdle << " idle frames walked";

    const DlgCharHead::Controls& ui = head->GetControls();
    ASSERT_EQ(ui.m_pProgessBarHP->GetProgress(), 8000);
    Attributes({{38, 6000}});
    const std::uint32_t before = CHUDChangeStamp::GetWalk();
    Frames(1);
    EXPECT_EQ(CHUDChangeStamp::GetWalk(), before + 1) << "the changed HP was not walked";
    EXPECT_EQ(ui.m_pProgessBarHP->GetProgress(), 6000);
    // And the screen is idle again.
    const std::uint64_t after = CHUDChangeStamp::GetSkippedFrames();
    Frames(5);
    EXPECT_GE(CHUDChangeStamp::GetSkippedFrames(), after + 3);
}

TEST_F(WorldScreenIdleTest, TimedMissionsWalkOnlyTheirOwnDialogsOncePerShownSecond) {
    StartInWorld();
    Game(3, {"u16:1", "u32:77", "str:云中客", "str:", "str:", "str:"});
    ASSERT_NE(g_pMissionGuiProxy, nullptr);
    MissionTimerSet& timers = g_pMissionGuiProxy->GetTimers();
    // Two timers half a second apart, so that their seconds turn in different frames.
    Frames(1);
    // The mini map stays shown: it gives its status a new tooltip (the server clock) every second, which
    // walks its own dialog, not every dialog.
    CHUDWindow* map = FindWorldScreenDialog("DlgMiniMap");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsVisible());
    timers.Start(1, "a", 100, true);
    Frames(15);
    timers.Start(2, "b", 100, true);
    Frames(30);
    ASSERT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
    DlgMissionTimer* first = timers.GetDialog(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsVisible());
    ASSERT_NE(first->GetElement(), nullptr);
    const std::wstring before = first->GetElement()->GetShownText();

    CHUDChangeStamp::SetVerify(false);
    const int kSeconds = 10, kFrames = 300; // the stepped clock: 30 frames a second
    const std::uint32_t walks = CHUDChangeStamp::GetWalk();
    const std::uint32_t unitWalks = CHUDChangeStamp::GetUnitWalks();
    Frames(kFrames);
    const std::uint32_t walked = CHUDChangeStamp::GetWalk() - walks;
    const std::uint32_t units = CHUDChangeStamp::GetUnitWalks() - unitWalks;
    EXPECT_NE(first->GetElement()->GetShownText(), before) << "the count went on";
    // Each timer's shown second and the mini map's clock tooltip turn once a second: that frame and the next
    // (which the following frames then repeat) are walked, not every frame.
    EXPECT_GE(walked, std::uint32_t(2 * kSeconds - 2));
    EXPECT_LE(walked, std::uint32_t(3 * 2 * kSeconds + 2)) << walked << " of " << kFrames << " frames walked";
    // And such a frame walks the timer's dialog and the few shown ones whose widgets draw the game's state,
    // not every dialog of the screen.
    const std::size_t dialogs = Active()->GetDialogs().size();
    ASSERT_GT(dialogs, 20u);
    EXPECT_LE(units * 10, walked * dialogs) << units << " dialog walks in " << walked << " frames of " << dialogs
                                            << " dialogs";
}

} // namespace
} // namespace shelltest
