// The modal boxes run through scripted nested frames: the message box, the text and number input boxes
// and the multiline input box, their answers, keys and buttons, and what is left of them afterwards.
#include <deque>
#include <functional>
#include <set>

#include "HudCtlFixture.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDConfirmShutDown.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDInputBoxNumber.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDMultilineEditBoxView.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::VK_BACK;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

// Showing a box blocks the test inside a nested frame loop, so a test can act on the box only
// through steps queued beforehand. The quit hook, asked once per frame, takes one step from the
// front of the script and runs it; with an empty script it asks to quit, and the box ends with the
// answer 0. A test therefore queues its steps, makes the call that shows the box, and checks the
// answer once that call returns. Steps often capture the test's locals by reference, so those must
// outlive the call.
class ModalBoxTest : public HudCtlFixture {
public:
    using Step = std::function<void()>;

    void SetUp() override {
        HudCtlFixture::SetUp();
        CHUDInput_Instance().SetActiveScreen(2);
        CHUDEngineHooks hooks;
        // One nested frame runs the next scripted step; with none left the application quits.
        hooks.isQuitRequested = [this] {
            // The quitting frame is counted too, so a box shown with an empty script adds one.
            ++frames;
            if (script.empty()) return 1;
            // The step is copied and popped before it runs, because it may queue more steps or
            // show another box that enters this hook again. Left at the front, it would be run a
            // second time by that inner box.
            Step step = script.front();
            script.pop_front();
            step();
            return 0;
        };
        hooks.stopEngine = [this] { ++stops; };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }

    // Sends key down and key up within one frame but no character message; text has to come
    // through Char.
    static Step Press(int key) {
        return [key] {
            HUDOnKeyDown(key, 0);
            HUDOnKeyUp(key, 0);
        };
    }
    // Sends the character alone, without a key press. Backspace in the number field and the line
    // break in the multiline field are sent this way.
    static Step Char(wchar_t c) {
        return [c] { HUDOnChar(static_cast<std::uint16_t>(c)); };
    }
    // Types the text one character per frame.
    void TypeSteps(const std::wstring& text) {
        for (wchar_t c : text) script.push_back(Char(c));
    }
    // The box on the active screen while it runs.
    template <class T>
    static T* Shown() {
        // The last entry of the modal stack is the innermost box. The result is null without an
        // active screen, without a modal box, or when that box is of another type.
        CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen();
        return active && !active->GetModalStack().empty() ? dynamic_cast<T*>(active->GetModalStack().back()) : nullptr;
    }
    // Takes a finder instead of a button because the box does not exist yet when the script is
    // built; the lookup happens in the frame that clicks.
    static Step Click(std::function<CHUDButton*()> find) {
        return [find] {
            if (CHUDButton* button = find()) button->Click();
        };
    }

    // Steps left over when a box closes early stay queued and would drive the next box shown.
    std::deque<Step> script;
    int frames = 0;
    int stops = 0;
};

// Flags combine 1 for OK, 2 for Yes, 4 for No and 8 for Cancel. The answer is the flag of the
// button chosen, or 0 if the box ended without one.
struct MessageCase {
    const char* name;
    int flags;
    std::vector<int> keys;
    int answer;
};

TEST_F(ModalBoxTest, MessageBoxAnswersByKey) {
    const std::vector<MessageCase> cases = {
        {"OK box: Enter", 1, {VK_RETURN}, 1},
        {"OK box: Escape does nothing, then Y", 1, {VK_ESCAPE, 'Y'}, 1},
        {"Yes/No: Y", 2 | 4, {'Y'}, 2},
        {"Yes/No: N", 2 | 4, {'N'}, 4},
        {"Yes/No: Escape is No", 2 | 4, {VK_ESCAPE}, 4},
        {"Yes/No/Cancel: Escape is No", 2 | 4 | 8, {VK_ESCAPE}, 4},
        {"Cancel only: Escape", 8, {VK_ESCAPE}, 8},
        {"Cancel only: Enter and N do nothing; the run ends from outside", 8, {VK_RETURN, 'N'}, 0},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed case can leave steps behind; clearing keeps them out of the next case.
        script.clear();
        for (int key : c.keys) script.push_back(Press(key));
        const std::size_t dialogs = screen->GetDialogs().size();
        // Starts as a non-null marker that must not be dereferenced, so finding null afterwards
        // proves that the call itself reset the pointer.
        CHUDDialog* out = reinterpret_cast<CHUDDialog*>(1);
        CHUDDialog* seen = nullptr;
        // Goes in front of the keys, since the first key may already close the box and reset the
        // pointer.
        script.push_front([&] { seen = out; });
        EXPECT_EQ(HUDMessageBox(L"text", L"", c.flags, &out), c.answer);
        EXPECT_NE(seen, nullptr) << "the caller's pointer shows the box while it runs";
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(screen->GetDialogs().size(), dialogs) << "the box left the screen";
        EXPECT_FALSE(screen->IsModalActive());
    }
}

TEST_F(ModalBoxTest, MessageBoxButtonsCaptionsAndCancel) {
    std::vector<std::wstring> captions;
    std::wstring title;
    script.push_back([&] {
        auto* box = Shown<CHUDMessageBox>();
        ASSERT_NE(box, nullptr);
        title = box->GetCaption();
        // Hidden buttons keep their index, so the loop asks all three and collects only the
        // captions on show.
        for (int i = 0; i < 3; ++i)
            if (box->GetButton(i)->IsVisible()) captions.push_back(box->GetButton(i)->GetCaption());
    });
    // The argument is an index, not a flag: button 2 is Cancel, and clicking it gives the answer
    // 8.
    script.push_back(Click([] { return Shown<CHUDMessageBox>()->GetButton(2); }));
    EXPECT_EQ(HUDMessageBox(L"text", L"", 2 | 4 | 8), 8);
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"是", L"否", L"取消"}));
    EXPECT_EQ(title, L"提示") << "an empty caption shows IDS_MESSAGEBOX";

    captions.clear();
    script.push_back([&] {
        auto* box = Shown<CHUDMessageBox>();
        for (int i = 0; i < 3; ++i)
            if (box->GetButton(i)->IsVisible()) captions.push_back(box->GetButton(i)->GetCaption());
        // The buttons sit in one row, centred in the box.
        CHUDButton* first = box->GetButton(0);
        // With OK as the only visible button the row is one button wide, so half of the remaining
        // width lies to its left.
        EXPECT_EQ(first->GetPos().x, (box->GetSize().width - first->GetSize().width) / 2);
    });
    script.push_back(Click([] { return Shown<CHUDMessageBox>()->GetButton(0); }));
    EXPECT_EQ(HUDMessageBox(L"text", L"title", 1), 1);
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"确定"}));
}

TEST_F(ModalBoxTest, MessageBoxSizesItselfToTheText) {
    // The layout: label at x 20 with a right margin of 20, buttons 80 wide with a gap of 10, "MaxWidth" 720.
    HUD_SIZE shortBox, longBox, label;
    // The size is read in a frame because Shown finds the box only while it runs.
    script.push_back([&] { shortBox = Shown<CHUDMessageBox>()->GetSize(); });
    script.push_back(Press(VK_RETURN));
    EXPECT_EQ(HUDMessageBox(L"ok", L"", 1 | 4 | 8), 1);
    EXPECT_EQ(shortBox.width, 3 * 80 + 2 * 10 + 20 + 20) << "the button row, wider than the text";

    script.push_back([&] {
        longBox = Shown<CHUDMessageBox>()->GetSize();
        label = Shown<CHUDMessageBox>()->GetLabel()->GetSize();
    });
    script.push_back(Press(VK_RETURN));
    // The 200 characters contain no spaces, yet the text must still break into lines. The label
    // may take 720, which with both margins allows a box of 760; a width above 700 shows that the
    // room is really used.
    EXPECT_EQ(HUDMessageBox(std::wstring(200, wchar_t(0x4E2D)), L"", 1), 1);
    EXPECT_LE(longBox.width, 720 + 20 + 20) << "the text wraps at the greatest width";
    EXPECT_GT(longBox.width, 700);
    EXPECT_GT(label.height, 3 * 12) << "several lines";
    EXPECT_GT(longBox.height, shortBox.height);
}

TEST_F(ModalBoxTest, MessageBoxCannotBeShownOrIsEndedFromOutside) {
    // Without a button flag the box is not shown and no frame runs, which the frame count at the
    // end confirms.
    EXPECT_EQ(HUDMessageBox(L"no buttons", L"", 0), 0);
    EXPECT_EQ(HUDMessageBox(L"quit at once", L"", 2 | 4), 0) << "the frame pump quits";

    // An inner box ends alone: the outer one goes on to its own answer.
    int inner = -1;
    script.push_back([&] {
        // The inner box takes the next step in the queue, so 'Y' must go in front of the waiting
        // 'N'. Added at the back, 'N' would answer the inner box with 4 and 'Y' the outer one with
        // 2.
        script.push_front(Press('Y'));
        inner = HUDMessageBox(L"inner", L"", 2 | 4);
    });
    script.push_back(Press('N'));
    EXPECT_EQ(HUDMessageBox(L"outer", L"", 2 | 4), 4);
    EXPECT_EQ(inner, 2);

    CHUDInput_Instance().DeleteScreens();
    screen = nullptr;
    EXPECT_EQ(HUDMessageBox(L"no screen", L"", 1), 0);
    // One frame for the box that quits at once, then three for the nested pair: the step that
    // opens the inner box, its 'Y', and the outer 'N'. The calls without buttons and without a
    // screen add none.
    EXPECT_EQ(frames, 4);
}

// The counter is never reset between the calls, so the final 1 means that only the 'Y' round
// reached the stopEngine hook. No, Escape and an unanswered box leave it at 0.
TEST_F(ModalBoxTest, ShutDownStopsTheEngineOnlyOnYes) {
    std::wstring question;
    script.push_back([&] { question = Shown<CHUDMessageBox>()->GetCaption(); });
    script.push_back(Press('N'));
    EXPECT_EQ(Run("ShutDown()"), "");
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(question.empty());
    EXPECT_EQ(Run("ShutDown()"), "") << "the frame pump quits: no answer";
    EXPECT_EQ(stops, 0);
    script.push_back(Press(VK_ESCAPE));
    EXPECT_EQ(Run("ShutDown()"), "");
    EXPECT_EQ(stops, 0);
    script.push_back(Press('Y'));
    EXPECT_EQ(Run("ShutDown()"), "");
    EXPECT_EQ(stops, 1);
    // An argument is refused with an error text, whereas the calls above return an empty string.
    EXPECT_NE(Run("ShutDown(1)"), "");
}

// The button is an index as in GetButton, so Cancel is 2 even when only OK and Cancel are shown.
struct ConsentCase {
    const char* name;
    int flags;
    int button; // index of the button clicked in the first frame; -1: none (the run ends from outside)
    bool agreed;
};

TEST_F(ModalBoxTest, ConsentIsOnlyAnExplicitOkOrYes) {
    const std::vector<ConsentCase> cases = {
        {"OK", 1 | 8, 0, true},
        {"Yes", 2 | 4, 0, true},
        {"No", 2 | 4, 1, false},
        {"Cancel", 1 | 8, 2, false},
        {"Yes/No/Cancel: Cancel", 2 | 4 | 8, 2, false},
        {"no button to show: the box cannot be shown", 0, -1, false},
        {"the run ends from outside (answer 0)", 2 | 4, -1, false},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        std::wstring title;
        // Without a button to click the script stays empty, and a box that does get shown ends in
        // its first frame.
        if (c.button >= 0) {
            script.push_back([&] { title = Shown<CHUDMessageBox>()->GetCaption(); });
            script.push_back(Click([&c] { return Shown<CHUDMessageBox>()->GetButton(c.button); }));
        }
        const std::size_t dialogs = screen->GetDialogs().size();
        // The answers 1 and 2 become true; 4, 8 and 0 all become false.
        EXPECT_EQ(HUDAskConsent(L"text", L"title", c.flags), c.agreed);
        if (c.button >= 0) { EXPECT_EQ(title, L"title");
        }
        EXPECT_EQ(screen->GetDialogs().size(), dialogs) << "the box left the screen";
    }
    CHUDInput_Instance().DeleteScreens();
    screen = nullptr;
    EXPECT_FALSE(HUDAskConsent(L"no screen", L"", 1 | 8));
}

TEST_F(ModalBoxTest, ShutDownQuestionAsksYesOrNoWithItsTexts) {
    for (const auto& [key, agreed] : std::vector<std::pair<int, bool>>{{'Y', true}, {'N', false}, {VK_ESCAPE, false}}) {
        SCOPED_TRACE(key);
        // Declared inside the loop so that each key starts with empty values; otherwise the button
        // captions would pile up from round to round.
        std::wstring text, title;
        std::vector<std::wstring> buttons;
        script.push_back([&] {
            auto* box = Shown<CHUDMessageBox>();
            text = box->GetLabel()->GetCaption();
            title = box->GetCaption();
            for (int i = 0; i < 3; ++i)
                if (box->GetButton(i)->IsVisible()) buttons.push_back(box->GetButton(i)->GetCaption());
        });
        script.push_back(Press(key));
        // Called directly instead of through ShutDown(), so even 'Y' must leave the stop counter
        // at 0.
        EXPECT_EQ(HUDConfirmShutDown(), agreed);
        EXPECT_EQ(text, L"确定要退出游戏吗？");
        EXPECT_EQ(title, L"请确认");
        EXPECT_EQ(buttons, (std::vector<std::wstring>{L"是", L"否"}));
    }
    EXPECT_EQ(stops, 0) << "the caller stops the engine, not the question";
}

TEST_F(ModalBoxTest, InputBoxEnablesOKWithTextAndAnswersWithIt) {
    CHUDString out = L"untouched";
    // OK and Cancel, empty field: Enter does nothing until a character is typed.
    script.push_back([&] { EXPECT_FALSE(Shown<CHUDInputBox>()->GetOKButton()->IsEnable()); });
    // OK is still disabled here, so this Enter must not close the box; the next step would find no
    // box if it did.
    script.push_back(Press(VK_RETURN));
    script.push_back([&] { EXPECT_NE(Shown<CHUDInputBox>(), nullptr) << "still shown"; });
    TypeSteps(L"ab");
    script.push_back(Press(VK_RETURN));
    EXPECT_EQ(HUDInputBox(out, L"prompt", L"", CHUDInputBox::kShowOK | CHUDInputBox::kShowCancel, L"", -1), 1);
    EXPECT_EQ(out, L"ab");

    // Cancel only: Enter is taken and does nothing; Escape answers 8 and leaves the text alone.
    out = L"untouched";
    // These characters reach the field but must not reach the caller, because the box is
    // cancelled.
    TypeSteps(L"zz");
    script.push_back(Press(VK_RETURN));
    script.push_back(Press(VK_ESCAPE));
    EXPECT_EQ(HUDInputBox(out, L"prompt", L"", CHUDInputBox::kShowCancel, L"", -1), 8);
    EXPECT_EQ(out, L"untouched");

    // The initial text enables OK; the length limit holds.
    TypeSteps(L"xyz");
    script.push_back(Press(VK_RETURN));
    // The initial "a" counts towards the limit of 3: x and y still fit, z is refused, and the
    // result is "axy".
    EXPECT_EQ(HUDInputBox(out, L"prompt", L"", CHUDInputBox::kShowOK, L"a", 3), 1);
    EXPECT_EQ(out, L"axy");

    // Without OK and Cancel the box is not shown.
    EXPECT_EQ(HUDInputBox(out, L"prompt", L"", CHUDInputBox::kPasswordEdit, L"", -1), 0);

    // A box ended from outside still hands the text over, with the answer 0.
    TypeSteps(L"q");
    EXPECT_EQ(HUDInputBox(out, L"prompt", L"", CHUDInputBox::kShowOK, L"", -1), 0);
    EXPECT_EQ(out, L"q");
}

TEST_F(ModalBoxTest, InputBoxUsesThePasswordOrNumberField) {
    CHUDString out;
    bool password = false;
    script.push_back([&] {
        CHUDInputBox* box = Shown<CHUDInputBox>();
        // The window name tells which of the box's edit fields the flag selected.
        password = box->GetActiveEdit()->GetWindowName() == "DlgInputBox_PasswordEditBox";
        EXPECT_TRUE(box->GetActiveEdit()->IsVisible());
    });
    TypeSteps(L"Secret");
    script.push_back(Press(VK_RETURN));
    EXPECT_EQ(HUDInputBox(out, L"password", L"", CHUDInputBox::kShowOK | CHUDInputBox::kPasswordEdit, L"", -1), 1);
    EXPECT_TRUE(password);
    EXPECT_EQ(out, L"Secret");

    // The number field drops the x and goes on accepting digits, so "4x2" arrives as "42".
    TypeSteps(L"4x2");
    script.push_back(Press(VK_RETURN));
    EXPECT_EQ(HUDInputBox(out, L"number", L"", CHUDInputBox::kShowOK | CHUDInputBox::kNumberEdit, L"", -1), 1);
    EXPECT_EQ(out, L"42");
}

TEST_F(ModalBoxTest, InputNumberClampsAndAnswers) {
    // Lies outside the range 1 to 99, so an untouched value cannot be mistaken for an answer. The
    // field does not start from it either.
    int value = -7;
    std::wstring shown;
    // The field starts at the least value; typing 150 after clearing it gives 99.
    script.push_back([&] { shown = Shown<CHUDInputBoxNumber>()->GetNumberEdit()->GetText(); });
    // Removes the initial 1, so the field reads 1, 15 and then 150, which is cut to 99.
    script.push_back(Char(wchar_t(VK_BACK)));
    TypeSteps(L"150");
    // Read before Enter, which shows that the limit applies while typing and not only when the box
    // closes.
    script.push_back([&] { shown += L"/" + Shown<CHUDInputBoxNumber>()->GetNumberEdit()->GetText(); });
    script.push_back(Press(VK_RETURN));
    EXPECT_EQ(InputNumber(value, L"how many?", L"", 1, 99), 1);
    EXPECT_EQ(shown, L"1/99");
    EXPECT_EQ(value, 99);

    // Emptied: OK is disabled and Enter does nothing; Escape answers 8 and keeps the value.
    value = -7;
    // Starts as true so that the later check also proves that the step ran.
    bool okEnabled = true;
    script.push_back(Char(wchar_t(VK_BACK)));
    script.push_back([&] { okEnabled = Shown<CHUDInputBoxNumber>()->GetOKButton()->IsEnable(); });
    // If this Enter were accepted, the call would answer 1 and the Escape would remain in the
    // script.
    script.push_back(Press(VK_RETURN));
    script.push_back(Press(VK_ESCAPE));
    EXPECT_EQ(InputNumber(value, L"how many?", L"", 1, 99), 8);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(value, -7);
}

TEST_F(ModalBoxTest, MultilineInputBoxEnterAddsALineUnlessAButtonHasTheFocus) {
    // The test owns this box: ShowModal only hides it at the end, so the same object is shown
    // twice and then deleted here.
    auto* box = new CHUDMultilineInputBox();
    ASSERT_NE(box->GetEditBox(), nullptr);
    ASSERT_EQ(box->GetDesktop(), screen) << "made on the current screen";
    CHUDMultilineEditBox* edit = box->GetEditBox();
    // The focus is passed down in two steps, from the box to the edit box and from there to its
    // view, which receives the characters.
    script.push_back([&] { box->SetFocusChild(edit); });
    script.push_back([&] { edit->SetFocusChild(edit->GetView()); });
    TypeSteps(L"ab");
    // The key alone must neither close the box nor add a line. If it did add one, the text would
    // be "ab\n\ncd".
    script.push_back(Press(VK_RETURN));
    script.push_back(Char(wchar_t(VK_RETURN))); // the line comes with the character
    TypeSteps(L"cd");
    script.push_back([&] {
        // With the focus on OK the same Enter key now confirms the box instead of being left to
        // the edit field.
        auto* ok = dynamic_cast<CHUDButton*>(box->FindChildByName("DlgMultilineInputBox_BtnOK"));
        box->SetFocusChild(ok);
    });
    script.push_back(Press(VK_RETURN));
    box->ShowModal();
    EXPECT_EQ(box->GetResult(), CHUDMultilineInputBox::kResultOK);
    EXPECT_EQ(box->GetText(), L"ab\ncd");
    EXPECT_FALSE(box->IsVisible());

    script.push_back(Press(VK_ESCAPE));
    box->ShowModal();
    EXPECT_EQ(box->GetResult(), CHUDMultilineInputBox::kResultCancel);
    delete box;
    EXPECT_FALSE(screen->IsDialog(box));
}

TEST_F(ModalBoxTest, MultilineInputBoxWithoutItsEditFieldFailsToLoad) {
    // Replaces the layout in the test folder with one that has the three buttons but no edit
    // field. The constructor still returns an object, which reports the failure through IsLoaded
    // and can be deleted as usual.
    WriteHUDFile("DlgMultilineInputBox.xml",
                 DialogFile("DlgMultilineInputBox", Element("HUDButton", 1, "DlgMultilineInputBox_BtnClose") +
                                                        Element("HUDButton", 2, "DlgMultilineInputBox_BtnOK") +
                                                        Element("HUDButton", 3, "DlgMultilineInputBox_BtnCancel")));
    auto* box = new CHUDMultilineInputBox();
    EXPECT_EQ(box->GetEditBox(), nullptr);
    EXPECT_FALSE(box->IsLoaded());
    delete box;
    // Puts the complete layout back for whatever loads it next. The overwrite option is needed
    // because copy_file otherwise fails on an existing target.
    std::filesystem::copy_file(std::string(ZOR_SOURCE_DIR) + "/tests/hudctl/fixture/HUD/DlgMultilineInputBox.xml",
                               folder_ + "/HUD/DlgMultilineInputBox.xml",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace
