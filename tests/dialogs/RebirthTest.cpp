// The rebirth dialog with a dead player: its costs, the buttons the server and the purse allow, the
// confirmation and what is sent, the count-down, the death-drop notice, and reviving while it asks.
#include <cmath>

#include "DialogFixture.h"
#include "GuiInterfaces/screens/DlgRebirth.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/MapTemplate.h"
#include "datalayer/GameData.h"
#include "game/common/utlCurrency.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/text/TextConversion.h"

namespace shelltest {
namespace {

// Puts a dead player in the world through server messages and reads the outcome in two places: the
// dialog's buttons and texts, and the rebirth requests among the sent messages. Boxes that wait
// for an answer are served by steps scripted before the click that opens them.
class RebirthTest : public DialogFixture {
protected:
    // Offline in the world with a dead player of the level, the server's mask and a count-down.
    DlgRebirth* DeadPlayer(int level, int mask, std::int64_t gold = 0, std::int64_t silver = 0,
                           std::int64_t silverTicket = 0) {
        // Message 776 carries a count and then pairs of property and value: 34 is the level, and
        // 48 is 2 for the dead player and goes to 0 on reviving. Message 209 brings the button
        // mask. The last field of 206 is the map of the teleport point, here 101, with 0 for none.
        StartInWorld();
        SetPurse(gold, silver, silverTicket);
        auto* dialog = dynamic_cast<DlgRebirth*>(FindWorldScreenDialog("DlgRebirth"));
        // ASSERT cannot be used in a function that returns a value, so each caller has to check
        // the pointer itself.
        EXPECT_NE(dialog, nullptr);
        Game(3);
        Game(776, {"u16:2", "u16:34", "u32:" + std::to_string(level), "u16:48", "u32:2"});
        Game(209, {"u32:" + std::to_string(mask)});
        Game(206, {"u64:0", "u64:30", "u32:101"});
        Frames(2);
        return dialog;
    }
    // Replaces the whole balance, so an amount left at 0 really means none.
    static void SetPurse(std::int64_t gold, std::int64_t silver, std::int64_t silverTicket) {
        CurrencyBalance balance;
        balance.gold = gold;
        balance.silver = silver;
        balance.silverTicket = silverTicket;
        g_pCurrencyManageSpec->SetCurrencyBalance(balance);
    }
    // Kinds of the rebirth requests sent from the index on.
    std::vector<int> Requests(std::size_t from) const {
        std::vector<int> kinds;
        // A rebirth request is told by its id together with its length: 72 bits are 9 bytes, and
        // the kind is the last of them, at index 8.
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].gameId == 211 && sent[i].bits == 72) kinds.push_back(sent[i].bytes[8]);
        return kinds;
    }
    // Gives null when there is no active screen, when no modal window is open, or when the top one
    // is not a message box.
    static CHUDMessageBox* Question() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        return screen && !screen->GetModalStack().empty()
                   ? dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())
                   : nullptr;
    }
};

TEST_F(RebirthTest, CostInExactIntegers) {
    // The cost of 2860 at level 59 is the amount the purse test below stays one short of and then
    // meets exactly.
    const std::pair<int, std::int64_t> cases[] = {{0, 10}, {10, 184}, {59, 2860}, {100, 7423}};
    for (const auto& c : cases) EXPECT_EQ(DlgRebirth::RebirthCost(c.first), c.second) << c.first;
}

TEST_F(RebirthTest, GoldDecidesTheHealthButtonAndSilverPaysTheWeakOne) {
    // Mask 7 brings all three buttons: 0 for health, 1 for weak, 2 for the teleport point. Silver
    // and silver tickets are 0, which is why the weak button is off as well.
    DlgRebirth* dialog = DeadPlayer(59, 7, 2859);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    const auto& rules = GetActiveRules();
    EXPECT_NE(std::find(rules.begin(), rules.end(), DlgRebirth::kRule), rules.end());
    EXPECT_FALSE(dialog->GetButton(0)->IsEnable()) << "2859 gold is one short";
    EXPECT_FALSE(dialog->GetButton(1)->IsEnable());
    EXPECT_TRUE(dialog->GetButton(2)->IsEnable());
    ASSERT_NE(g_pDataTemplate->GetMapTemplate(101), nullptr);
    std::wstring picture;
    StringToWide(g_pDataTemplate->GetMapTemplate(101)->pictureName, picture, true);
    // The expected text is built from map 101, the id DeadPlayer sent in message 206.
    EXPECT_EQ(dialog->GetTeleportText(), platform::FormatWide(GetHUDString("IDS_REBIRTH_TELEPOINT1"), picture));

    // Gold and silver now meet the cost exactly while the tickets are one short. The buttons
    // follow the purse in the next frame, with no new server message.
    SetPurse(2860, 2860, 2859);
    Frames(1);
    EXPECT_TRUE(dialog->GetButton(0)->IsEnable());
    EXPECT_TRUE(dialog->GetButton(1)->IsEnable());
    EXPECT_EQ(dialog->GetWeakPayment(), 1) << "silver tickets do not suffice";

    // The weak rebirth asks with the silver text; Yes sends kind 1.
    CHUDString money;
    FormatMoney(money, 2860, false, kCurrencyUnknown);
    std::wstring asked;
    // The step must be in place before the click, because the click does not return until the box
    // is answered. It reads the caption first, since pressing Yes ends the box.
    Script({{1, [&] {
                 if (CHUDMessageBox* box = Question()) {
                     asked = box->GetLabel()->GetCaption();
                     box->GetButton(0)->Click();
                 }
             }}});
    const std::size_t mark = SentSize();
    dialog->GetButton(1)->Click();
    EXPECT_EQ(asked, platform::FormatWide(GetHUDString("IDS_REBIRTH_WEAK_2"), money));
    EXPECT_EQ(Requests(mark), std::vector<int>{DlgRebirth::kRebirthWeak});

    // No refuses; the teleport point needs no question.
    Script({{1, [&] {
                 if (CHUDMessageBox* box = Question()) box->GetButton(1)->Click();
             }}});
    dialog->GetButton(0)->Click();
    dialog->GetButton(2)->Click();
    // Counted from the same mark as before, so the earlier weak request is still in the list. No
    // health request stands between the two, which shows that No sent nothing.
    EXPECT_EQ(Requests(mark), (std::vector<int>{DlgRebirth::kRebirthWeak, DlgRebirth::kRebirthTeleport}));
}

TEST_F(RebirthTest, HealthOnlyMaskSendsAtOnce) {
    // The purse is empty although level 10 costs 184, so an enabled button proves that the cost is
    // not looked at for this mask.
    DlgRebirth* dialog = DeadPlayer(10, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetButton(0)->IsVisible());
    EXPECT_TRUE(dialog->GetButton(0)->IsEnable()) << "no money check for the health-only mask";
    EXPECT_FALSE(dialog->GetButton(1)->IsVisible());
    EXPECT_FALSE(dialog->GetButton(2)->IsVisible());
    const std::size_t mark = SentSize();
    // No step is scripted to answer a box, as this mask must send without asking.
    dialog->GetButton(0)->Click();
    EXPECT_EQ(Requests(mark), std::vector<int>{DlgRebirth::kRebirthHealth});
}

TEST_F(RebirthTest, RevivingEndsTheOpenQuestionAndHidesTheDialog) {
    // 100000 gold is far above the cost of 184, so the health button is on and its click opens the
    // question.
    DlgRebirth* dialog = DeadPlayer(10, 7, 100000);
    ASSERT_NE(dialog, nullptr);
    bool asked = false;
    // Revives the player while the question is still open and presses neither of its buttons.
    Script({{1, [&] {
                 asked = Question() != nullptr && dialog->GetConfirmBox() != nullptr;
                 Game(776, {"u16:1", "u16:48", "u32:0"});
             }}});
    const std::size_t mark = SentSize();
    dialog->GetButton(0)->Click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Requests(mark).empty()) << "a question ended from outside is no consent";
    EXPECT_FALSE(dialog->IsVisible());
    // The dialog must let go of the box once it has ended, or it would keep a pointer to a closed
    // question.
    EXPECT_EQ(dialog->GetConfirmBox(), nullptr);
    const auto& rules = GetActiveRules();
    EXPECT_EQ(std::find(rules.begin(), rules.end(), DlgRebirth::kRule), rules.end());
}

TEST_F(RebirthTest, CountdownFollowsTheClockAndTheDropNoticeComesAboveIt) {
    DlgRebirth* dialog = DeadPlayer(10, 7);
    ASSERT_NE(dialog, nullptr);
    const double before = dialog->GetRemaining();
    // The frame that follows adds the missing 33 ms: 2467 + 33 = 2500, which is the 2.5 seconds
    // expected below.
    engine_->StepClock(2500 - 33);
    Frames(1);
    EXPECT_NEAR(before - dialog->GetRemaining(), 2.5, 0.01);
    // The fraction is cut off, not rounded: 27.5 seconds left count as 27.
    const std::int64_t whole = dialog->GetRemainingSeconds();
    EXPECT_EQ(whole, static_cast<std::int64_t>(std::trunc(dialog->GetRemaining())));
    EXPECT_EQ(dialog->GetCountLabel()->GetCaption(),
              GetHUDString("IDS_REBIRTH_TELEPOINT2") + FormatDurationLargest(whole, 4));

    Game(80);
    Frames(1);
    TZorMessageBox* notice = dialog->GetDropNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ(notice->GetLabel()->GetCaption(), GetHUDString("IDS_DEAD_DROP"));
    // The click ends the notice, so the local pointer must not be used after this line.
    notice->GetButtonWindow(0)->Click();
    EXPECT_EQ(dialog->GetDropNotice(), nullptr);

    // Without a teleport point the dialog waits with every button off.
    Game(206, {"u64:0", "u64:20", "u32:0"});
    Frames(1);
    // Map 0 in the message means no teleport point. The mask of 7 sent earlier still stands, yet
    // the waiting state overrides it for all three buttons.
    EXPECT_TRUE(dialog->IsWaiting());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dialog->GetButton(i)->IsEnable()) << i;
    EXPECT_TRUE(dialog->GetTeleportText().empty());
}

} // namespace
} // namespace shelltest
