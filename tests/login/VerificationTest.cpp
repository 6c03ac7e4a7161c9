// The verification dialogs against a web server of the test's own: the code picture and the typed code,
// the question and its pictures laid on a circle, which kind reaches which dialog, the retries of a
// failing question, answers encoded into the address, and fetches that outlive their round or dialog.
#include <cmath>

#include "CaptchaWebServer.h"
#include "LoginFixture.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgVerifyCode.h"
#include "GuiInterfaces/login/DlgVerifyPic.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDImage.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Clock.h"

namespace shelltest {
namespace {

// A 2 x 2 picture in BMP form (24 bits, bottom-up rows padded to 4 bytes).
std::string TinyBitmap() {
    // The file is 70 bytes long: 14 for the file header, 40 for the info header and 16 for the
    // pixels, which is why the pixels start at offset 54. The positive height of 2 means that the
    // rows run bottom-up.
    std::string b = "BM";
    // Values are written low byte first, as BMP requires, whatever the byte order of the machine.
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v));
        b.push_back(static_cast<char>(v >> 8));
    };
    u32(70);
    u32(0);
    u32(54);
    u32(40);
    u32(2);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(16);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Two pixels of 3 bytes make 6, padded with two zeros to 8. The length is given explicitly
    // because a string built from the literal alone would stop at the first zero and lose the
    // padding.
    for (int row = 0; row < 2; ++row) b += std::string("\x20\x40\xF0\x20\x40\xF0\0\0", 8);
    return b;
}

class VerificationTest : public LoginFixture {
protected:
    // The game server tells the client the address of the web server. This must come before a 702
    // request, whose picture or question is fetched from that address.
    void AnnounceRoot() {
        Game(397, {"str:" + web_.Root()});
        Frames(1);
    }
    // Frames until the condition holds (fetches run on their own threads).
    template <class F>
    bool FramesUntil(F condition, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    // The login screen and the world screen each have a code dialog of this class, so the search
    // goes through the dialogs of screen 1 only. It gives null when the screen or the dialog isn't
    // there.
    DlgVerifyCode* LoginCode() const {
        CHUDDesktop* login = CHUDInput_Instance().FindScreen(1);
        if (!login) return nullptr;
        for (CHUDWindow* dialog : login->GetDialogs())
            if (auto* code = dynamic_cast<DlgVerifyCode*>(dialog)) return code;
        return nullptr;
    }
    std::vector<std::string> Answers(std::size_t from) const {
        std::vector<std::string> out;
        for (const auto& m : SentWith(704, from)) out.push_back(PayloadReader(m).Text());
        return out;
    }

    // GoogleTest builds a new fixture for each test, so every test has its own server and its
    // request counts start from nothing.
    CaptchaWebServer web_;
};

TEST_F(VerificationTest, CodePictureArrivesAndTheTypedCodeIsSent) {
    StartAtLogin();
    AnnounceRoot();
    web_.Set("/imageCreate.php", {200, TinyBitmap(), false});
    DlgVerifyCode* code = LoginCode();
    ASSERT_NE(code, nullptr);
    // The first field is the kind, here 0 for a typed code. The second, 55, comes back as "c=55"
    // in the address of the picture, and the last is the type that decides about the error line.
    Game(702, {"u32:0", "u32:55", "u32:60", "u32:3"});
    Frames(1);
    EXPECT_TRUE(code->IsVisible());
    EXPECT_FALSE(code->GetErrorLabel()->IsVisible()) << "type 3 hides the error line";
    ASSERT_TRUE(FramesUntil([&] { return code->GetPicture()->GetTexture() != 0; }));
    // The address ends in a random value, so the request is counted by the part in front of it.
    ASSERT_EQ(web_.Count("/imageCreate.php?c=55&random="), 1u);

    std::size_t mark = SentSize();
    code->Submit();
    EXPECT_TRUE(SentWith(704, mark).empty()) << "an empty code sends nothing";
    EXPECT_TRUE(code->IsVisible());
    Type("ab12");
    // The position is kept to show that submitting hides the dialog without moving it.
    const HUD_POSITION at = code->GetPos();
    Press(13);
    Frames(2);
    EXPECT_EQ(Answers(mark), std::vector<std::string>{"ab12"}) << "Enter in the code field submits";
    EXPECT_FALSE(code->IsVisible());
    EXPECT_EQ(code->GetPos().x, at.x);

    // Wrong: the error text waits for the next request, whose type shows it.
    Game(703, {"u32:0", "u32:1"});
    Game(702, {"u32:0", "u32:56", "u32:60", "u32:1"});
    Frames(1);
    EXPECT_TRUE(code->GetErrorLabel()->IsVisible());
    EXPECT_EQ(code->GetErrorLabel()->GetCaption(), GetHUDString("IDS_DLGVRFYCODE_ERROR"));

    // Passed: the pick goes out again.
    Game(89, {"u16:1", "u32:11", "str:甲", "u32:1", "u32:25", "u32:101", "u32:0"});
    Frames(1);
    mark = SentSize();
    Game(703, {"u32:0", "u32:0"});
    Frames(1);
    EXPECT_EQ(SentWith(90, mark).size(), 1u);

    // A click on the picture asks for another.
    mark = SentSize();
    code->GetPicture()->Click();
    // The complete list of sent messages is compared, so the click must send 705 and nothing
    // besides.
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{705});
}

TEST_F(VerificationTest, EachKindReachesItsDialogOnItsScreen) {
    StartInWorld();
    AnnounceRoot();
    web_.Set("/imageCreate.php", {200, "<query question=\"q\"></query>", false});
    auto* picture = dynamic_cast<DlgVerifyPic*>(FindWorldScreenDialog("DlgVrfyPic"));
    auto* worldCode = dynamic_cast<DlgVerifyCode*>(FindWorldScreenDialog("DlgVrfyCode"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(worldCode, nullptr);
    DlgVerifyCode* loginCode = LoginCode();
    ASSERT_NE(loginCode, nullptr);

    Game(702, {"u32:0", "u32:1", "u32:60", "u32:3"});
    Frames(1);
    EXPECT_TRUE(worldCode->IsVisible()) << "the world's code dialog answers on the world screen";
    EXPECT_FALSE(loginCode->IsVisible());
    EXPECT_FALSE(picture->IsVisible());
    // The dialog is hidden by hand, so the next check can show that the unknown kind 7 opens
    // neither dialog.
    worldCode->Show(0);

    Game(702, {"u32:7", "u32:1", "u32:60", "u32:3"});
    Frames(1);
    EXPECT_FALSE(worldCode->IsVisible());
    EXPECT_FALSE(picture->IsVisible());

    Game(702, {"u32:1", "u32:2", "u32:60", "u32:3"});
    Frames(1);
    EXPECT_TRUE(picture->IsVisible());
    EXPECT_FALSE(worldCode->IsVisible());
    Game(703, {"u32:1", "u32:0"});
    Frames(1);
    EXPECT_FALSE(picture->IsVisible());
}

TEST_F(VerificationTest, PicturesAreLaidOnACircleAndAClickAnswers) {
    StartInWorld();
    AnnounceRoot();
    // The answers cover what an address has to encode: multi-byte characters, a space and an
    // ampersand.
    const std::string answers[] = {"猫", "狗 犬", "a&b", "鸟", "鱼"};
    std::string question = "<query question=\"选出猫\">";
    // An ampersand has to be written as "&amp;" inside the XML attribute. The parser turns it back
    // into "a&b", and the picture's address then carries it as "a%26b".
    for (const std::string& a : answers) question += "<row answer=\"" + std::string(a == "a&b" ? "a&amp;b" : a) + "\"/>";
    question += "</query>";
    web_.Set("/imageCreate.php", {200, question, false});
    web_.Set("/imageGet.php", {200, TinyBitmap(), false});
    auto* dialog = dynamic_cast<DlgVerifyPic*>(FindWorldScreenDialog("DlgVrfyPic"));
    ASSERT_NE(dialog, nullptr);
    Game(702, {"u32:1", "u32:9", "u32:60", "u32:3"});
    Frames(1);
    // Each answer has a picture fetch of its own and these may finish in any order, so the test
    // waits until all five are placed before it looks at the layout.
    ASSERT_TRUE(FramesUntil([&] {
        int placed = 0;
        for (const auto& r : dialog->GetRequests()) placed += r.placed ? 1 : 0;
        return placed == 5;
    }));
    EXPECT_EQ(dialog->GetHintLabel()->GetCaption(), L"选出猫");
    EXPECT_TRUE(dialog->GetRefreshButton()->IsEnable());
    EXPECT_EQ(dialog->GetPictureWindows().size(), 5u) << "two picture buttons beyond the three bound";
    // Answers travel percent-encoded.
    EXPECT_EQ(web_.Count("/imageGet.php?c=0&o=%E7%8B%97%20%E7%8A%AC&random="), 1u);
    EXPECT_EQ(web_.Count("/imageGet.php?c=0&o=a%26b&random="), 1u);

    // The placed windows lie on the area's width around its corner, 72 degrees apart.
    const double radius = dialog->GetArea()->GetSize().width;
    const HUD_POSITION centre = dialog->GetArea()->GetPos();
    int k = 0;
    for (CHUDImage* window : dialog->GetPictureWindows()) {
        // Dividing by 5.0 keeps the fraction; with whole numbers k / 5 would be 0 for every
        // window. One step is a fifth of a full turn, and the start angle is added to the result
        // in radians.
        const double a = k / 5.0 * 2 * 3.14159265358979323846 + dialog->GetStartAngle();
        // The corner is added before the cut to a whole number, and the expected value must do it
        // in the same order. With a radius of 100, an angle of 72 degrees and a corner at 200, x
        // is 230.9 and becomes 230.
        EXPECT_EQ(window->GetPos().x, int(radius * std::cos(a) + centre.x)) << k;
        EXPECT_EQ(window->GetPos().y, int(radius * std::sin(a) + centre.y)) << k;
        ++k;
    }
    std::string clicked;
    // The answer is read from the window itself, so the test doesn't depend on which answer was
    // laid in the fourth place. The message carries it as plain text, without the percent-encoding
    // of the address.
    ASSERT_TRUE(dialog->GetPictureWindows()[3]->GetPropDynamic().GetString(DlgVerifyPic::kAnswerProperty, clicked));
    const std::size_t mark = SentSize();
    dialog->GetPictureWindows()[3]->Click();
    EXPECT_EQ(Answers(mark), std::vector<std::string>{clicked});
}

TEST_F(VerificationTest, TheLayoutFollowsTheEngineTimeNotTheWallClock) {
    StartInWorld();
    AnnounceRoot();
    web_.Set("/imageCreate.php", {200, "<query question=\"q\"></query>", false});
    auto* dialog = dynamic_cast<DlgVerifyPic*>(FindWorldScreenDialog("DlgVrfyPic"));
    ASSERT_NE(dialog, nullptr);
    // The same moment of the session on two days: the request comes at the same engine time each time.
    const std::uint32_t ticks = platform::GetTickCountMs();
    std::vector<int> angles;
    std::vector<HUD_POSITION> places;
    for (std::time_t day : {std::time_t(1700000000), std::time_t(1700000000 + 86400)}) {
        // Both rounds get the same tick count, while the calendar time differs by 86400 seconds,
        // one day. The clock is in use only for this pass of the loop.
        platform::SteppedClock clock(ticks, day);
        platform::ScopedClock use(clock);
        Game(702, {"u32:1", "u32:9", "u32:60", "u32:3"});
        Frames(1);
        angles.push_back(dialog->GetStartAngle());
        places.push_back(dialog->GetPos());
    }
    EXPECT_EQ(angles[0], angles[1]);
    EXPECT_EQ(places[0].x, places[1].x);
    EXPECT_EQ(places[0].y, places[1].y);
}

TEST_F(VerificationTest, FailingQuestionIsRetriedSixTimesThenLeftAlone) {
    StartInWorld();
    AnnounceRoot();
    web_.Set("/imageCreate.php", {500, "", false});
    auto* dialog = dynamic_cast<DlgVerifyPic*>(FindWorldScreenDialog("DlgVrfyPic"));
    ASSERT_NE(dialog, nullptr);
    Game(702, {"u32:1", "u32:9", "u32:60", "u32:3"});
    Frames(1);
    // The count alone isn't enough, because the sixth retry may still be running when it reaches
    // 6.
    ASSERT_TRUE(FramesUntil([&] { return dialog->GetRetryCount() == 6 && !dialog->IsQuestionRunning(); }));
    // These further frames give an eighth request the chance to appear if the dialog were still
    // retrying.
    Frames(20);
    // The first attempt and six retries make 7 requests. The "&" after the 9 keeps a longer number
    // such as 90 from being counted.
    EXPECT_EQ(web_.Count("/imageCreate.php?c=9&"), 7u);
    EXPECT_FALSE(dialog->GetRefreshButton()->IsEnable());
}

TEST_F(VerificationTest, LateBytesOfAnEarlierRoundAreDropped) {
    StartInWorld();
    AnnounceRoot();
    web_.Set("/imageCreate.php", {200, "<query question=\"q\"><row answer=\"old\"/></query>", false});
    web_.Set("/imageGet.php", {200, TinyBitmap(), true}); // held
    auto* dialog = dynamic_cast<DlgVerifyPic*>(FindWorldScreenDialog("DlgVrfyPic"));
    ASSERT_NE(dialog, nullptr);
    Game(702, {"u32:1", "u32:9", "u32:60", "u32:3"});
    // The server must have received the request for the old picture before the round is replaced;
    // otherwise there would be no late answer to drop.
    ASSERT_TRUE(FramesUntil([&] { return web_.Count("/imageGet.php") == 1; }));
    // A new question replaces the round while its picture is still on the way.
    web_.Set("/imageCreate.php", {200, "<query question=\"q\"><row answer=\"new\"/></query>", false});
    // The new picture has a reply of its own that isn't held, so the second round can finish while
    // the old picture is still waiting.
    web_.Set("/imageGet.php?c=0&o=new", {200, TinyBitmap(), false});
    Game(702, {"u32:1", "u32:10", "u32:60", "u32:3"});
    ASSERT_TRUE(FramesUntil([&] { return !dialog->GetRequests().empty() && dialog->GetRequests()[0].placed; }));
    // The old bytes are let go only after the new picture is in place, and the frames that follow
    // give them time to arrive.
    web_.Release();
    Frames(20);
    int placed = 0;
    for (CHUDImage* window : dialog->GetPictureWindows()) {
        std::string answer;
        // A window without the answer property holds no picture of the round and is passed over.
        // Exactly one may carry an answer, the new one.
        if (window->GetPropDynamic().GetString(DlgVerifyPic::kAnswerProperty, answer)) {
            EXPECT_EQ(answer, "new");
            ++placed;
        }
    }
    EXPECT_EQ(placed, 1);
}

TEST_F(VerificationTest, DialogsGoWhileTheirFetchesAreHeld) {
    StartAtLogin();
    AnnounceRoot();
    web_.Set("/imageCreate.php", {200, TinyBitmap(), true});
    Game(702, {"u32:0", "u32:55", "u32:60", "u32:3"});
    // The request has to be at the server before the test ends, so that the dialog goes with a
    // fetch truly under way.
    ASSERT_TRUE(FramesUntil([&] { return web_.Count("/imageCreate.php") == 1; }));
    ASSERT_TRUE(LoginCode()->IsFetching());
    // The test ends here: shutting the shell down destroys the dialog while the answer is held; its fetch
    // is stopped and joined, nothing waits for the server.
}

} // namespace
} // namespace shelltest
