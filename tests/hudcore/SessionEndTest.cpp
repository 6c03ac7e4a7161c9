// The end of a character's session as the HUD carries it out (HUDSession): every modal run ends with its answer
// dropped, an answer given in the frame of the end included; each window bound to the session ends through its own
// EndWithSession, once, the default closing it and freeing it when it was bound so; a group left ends a bound
// window the same way, only once the window that asked it has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDSession.h"
#include "platform/VirtualKeys.h"

namespace {

// A dialog that counts the session's ends it was asked to carry out.
class EndingDialog : public TestDialog {
public:
    using TestDialog::TestDialog;
    void EndWithSession() override {
        ++ends;
        if (log) log->push_back(GetWindowName());
        TestDialog::EndWithSession();
    }
    int ends = 0;
    std::vector<std::string>* log = nullptr;
};

class SessionEnd : public ScreenFixture {
protected:
    EndingDialog* AddEnding(int id, const std::string& name) {
        auto* d = new EndingDialog(id, HUD_RECT(10 * id, 10, 100, 100), name);
        EXPECT_EQ(screen->AddDialog(d), 1);
        d->log = &ended;
        return d;
    }
    std::vector<std::string> ended; // the names of the windows ended, in order
};

} // namespace

TEST_F(SessionEnd, ModalRunsEndWithTheirAnswerDroppedEvenOneGivenInTheFrameOfTheEnd) {
    struct Case {
        const char* name;
        std::function<void(TestDialog*)> step;
        int result;
        bool dropped;
    };
    const Case cases[] = {
        {"the session ends while it asks", [](TestDialog*) { HUDSession::End("logout"); }, HUDRC_UNKNOWN, true},
        {"OK, then the session ends in the same frame",
         [](TestDialog* d) {
             d->OnOK();
             HUDSession::End("logout");
         },
         HUDRC_UNKNOWN, true},
        {"dropped from outside", [](TestDialog*) { CHUDDialog::DropModalRuns("test"); }, HUDRC_UNKNOWN, true},
        {"OK within the session", [](TestDialog* d) { d->OnOK(); }, HUDRC_OK, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog* box = AddDialog(id++, HUD_RECT(100, 100, 200, 100), "Box");
        box->Show(0);
        script.push_back([&c, box] { c.step(box); });
        EXPECT_EQ(box->ShowModal(), c.result);
        EXPECT_EQ(box->IsAnswerDropped(), c.dropped);
        EXPECT_FALSE(box->IsVisible());
        EXPECT_TRUE(screen->GetModalStack().empty());
        EXPECT_FALSE(CHUDDialog::IsModalRunning());
        script.clear();
    }

    // Nested runs all end, each with its answer dropped.
    TestDialog* outer = AddDialog(10, HUD_RECT(100, 100, 200, 100), "Outer");
    TestDialog* inner = AddDialog(11, HUD_RECT(300, 300, 200, 100), "Inner");
    outer->Show(0);
    inner->Show(0);
    int innerResult = -1;
    script.push_back([&] {
        script.push_front([] { HUDSession::End("back to the login"); });
        innerResult = inner->ShowModal();
    });
    EXPECT_EQ(outer->ShowModal(), HUDRC_UNKNOWN);
    EXPECT_EQ(innerResult, HUDRC_UNKNOWN);
    EXPECT_TRUE(outer->IsAnswerDropped());
    EXPECT_TRUE(inner->IsAnswerDropped());
    EXPECT_TRUE(screen->GetModalStack().empty());

    // A box that keeps its own result answers the dropped answer: an OK in the frame of the end is no OK.
    auto* text = new CHUDMultilineInputBox();
    std::weak_ptr<const char> alive = text->GetLifeToken();
    script.push_back([text] {
        CHUDKeyMsg enter;
        enter.virtualKey = platform::VK_RETURN;
        text->OnKeyDown(enter);
        HUDSession::End("logout");
    });
    text->ShowModal();
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(text->GetResult(), 0);
    delete text;
}

TEST_F(SessionEnd, BoundWindowsEndOnceThroughTheirOwnEndAndTheDefaultClosesAndFreesThem) {
    EndingDialog* freed = AddEnding(1, "Freed");
    EndingDialog* kept = AddEnding(2, "Kept");
    EndingDialog* hidden = AddEnding(3, "Hidden");
    EndingDialog* unbound = AddEnding(4, "Unbound");
    freed->BindToSession(true, nullptr);
    kept->BindToSession(false, nullptr);
    hidden->BindToSession(true, nullptr);
    hidden->Show(0); // hidden before the end (a disconnection): it ends all the same
    EXPECT_FALSE(freed->IsSessionEnded());
    std::weak_ptr<const char> freedAlive = freed->GetLifeToken();
    std::weak_ptr<const char> hiddenAlive = hidden->GetLifeToken();

    HUDSession::End("logout");
    EXPECT_EQ(freed->ends, 1);
    EXPECT_EQ(kept->ends, 1);
    EXPECT_EQ(hidden->ends, 1);
    EXPECT_EQ(unbound->ends, 0);
    EXPECT_FALSE(freed->IsVisible());
    EXPECT_FALSE(kept->IsVisible());
    EXPECT_TRUE(unbound->IsVisible());
    EXPECT_TRUE(freed->IsDeleteLater());
    EXPECT_FALSE(kept->IsDeleteLater());
    HUDSession::End("back to the login");
    EXPECT_EQ(kept->ends, 1) << "a window ends with the session it was bound to, once";
    screen->Update();
    EXPECT_TRUE(freedAlive.expired());
    EXPECT_TRUE(hiddenAlive.expired());
    EXPECT_TRUE(screen->IsDialog(kept));

    // Bound again in the next session, it ends with that one.
    kept->Show(1);
    kept->BindToSession(false, nullptr);
    HUDSession::End("logout");
    EXPECT_EQ(kept->ends, 2);
    EXPECT_FALSE(kept->IsVisible());

    // A group left ends, after the frame, only what a window that closed with it asked.
    TestDialog* gangWindow = AddDialog(5, HUD_RECT(0, 0, 100, 100), "DlgGangPage");
    TestDialog* otherWindow = AddDialog(6, HUD_RECT(200, 0, 100, 100), "DlgOther");
    EndingDialog* gangBox = AddEnding(7, "GangBox");
    EndingDialog* otherBox = AddEnding(8, "OtherBox");
    gangBox->BindToSession(true, gangWindow);
    otherBox->BindToSession(true, otherWindow);
    HUDSession::LeaveGroup("the gang was left", "Gang");
    EXPECT_FALSE(gangBox->IsSessionEnded()) << "its window has not closed yet";
    gangWindow->Close(); // the gang's window closes in its own handler of the message
    EXPECT_TRUE(gangBox->IsSessionEnded());
    EXPECT_FALSE(otherBox->IsSessionEnded());
    EXPECT_EQ(gangBox->ends, 0) << "looked at after the frame";
    std::weak_ptr<const char> gangBoxAlive = gangBox->GetLifeToken();
    screen->Update();
    EXPECT_TRUE(gangBoxAlive.expired()) << "closed and freed";
    EXPECT_EQ(std::count(ended.begin(), ended.end(), "GangBox"), 1) << "through its own end";
    EXPECT_EQ(otherBox->ends, 0);
    EXPECT_TRUE(otherBox->IsVisible());
}
