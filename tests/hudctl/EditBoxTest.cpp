// The single-line edit boxes: typing, selecting, deleting, pasting and caret moves; the length limit,
// the character filter, the number box, the password mode and box, focus, scrolling and the mouse.
#include <cstring>
#include <functional>

#include "TypingFixture.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDPasswordEditBox.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Clipboard.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::VK_BACK;
using platform::VK_CONTROL;
using platform::VK_DELETE;
using platform::VK_END;
using platform::VK_ESCAPE;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_SHIFT;

// Each test gets one ready box in a dialog, and a log in which the box's events and the cursor
// switches stand as text lines in the order they happen.
class EditBoxTest : public TypingFixture {
public:
    EditBoxTest() : TypingFixture(HUD_RECT(0, 0, 400, 200)) {}

    void SetUp() override {
        // A fatal failure inside the base SetUp only leaves that function; the macro ends this one
        // too, so no box is made on a dialog that was not set up.
        ASSERT_NO_FATAL_FAILURE(TypingFixture::SetUp());
        // Id 10 is taken from here on. Tests that add boxes give them 11 and 12, since a container
        // refuses a second child with a used id.
        box = new CHUDEditBox(dialog, 10, HUD_RECT(0, 0, 200, 24));
        Record(box);
    }
    // The cursor hook writes to the same log as the events, so one comparison checks the order
    // between the two kinds.
    CHUDEngineHooks MoreHooks() override {
        CHUDEngineHooks hooks;
        hooks.showCursor = [this](bool show) { log.push_back(show ? "cursor on" : "cursor off"); };
        return hooks;
    }

    // Logs four events by their number: in the tests below 115 follows a changed text, 101 an
    // Enter, 112 the focus gained and 113 the focus lost. Other events leave no line.
    void Record(CHUDWindow* w) {
        // The handler copies the id, because the loop variable is gone by the time an event fires.
        for (int id : {101, 112, 113, 115})
            w->BindNativeEvent(static_cast<void*>(w), id,
                               [this, id](CHUDEventArgs*) { log.push_back(std::to_string(id)); });
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // Measures with the font in use, so the expected positions hold no fixed pixel widths. The
    // probe has no parent and so does not join the dialog under test.
    int Width(const std::wstring& text) {
        CHUDEditBox probe(nullptr, -1, HUD_RECT(0, 0, 200, 24));
        probe.SetText(text);
        return probe.GetTextBlock()->GetTextSize().width;
    }

    CHUDEditBox* box = nullptr;
    std::vector<std::string> log;
};

// One row of the table: the limit is set first (-1 where it should cut nothing), then the steps
// run, then text and caret index are compared.
struct EditCase {
    const char* name;
    int limit;
    // The fixture is passed along because some steps hold and release Shift through it.
    std::function<void(EditBoxTest&, CHUDEditBox*)> run;
    std::wstring text;
    int caret;
};

TEST_F(EditBoxTest, TypingDeletingAndMovingFollowTheTable) {
    const std::vector<EditCase> cases = {
        {"limit 4 holds four narrow characters", 4, [](EditBoxTest&, CHUDEditBox* b) { Type(b, L"abcde"); }, L"abcd",
         4},
        {"codes above 256 count 2, code 256 counts 1", 4,
         [](EditBoxTest&, CHUDEditBox* b) {
             // The counts are 1 + 2 + 1 = 4, so the limit is full after 'a' and 'b' is refused;
             // three characters are left with the caret at 3.
             Type(b, std::wstring{wchar_t(256), wchar_t(257), L'a', L'b'});
         },
         std::wstring{wchar_t(256), wchar_t(257), L'a'}, 3},
        {"two wide characters fill limit 4", 4,
         [](EditBoxTest&, CHUDEditBox* b) { Type(b, std::wstring(3, wchar_t(0x4E2D))); },
         std::wstring(2, wchar_t(0x4E2D)), 2},
        {"the selection goes before the limit refuses", 4,
         [](EditBoxTest& t, CHUDEditBox* b) {
             // Shift+Left selects 'd'. The wide character first removes it, leaving a count of 3,
             // and is then refused because 3 + 2 passes 4. The deletion stays although nothing
             // takes its place.
             Type(b, L"abcd");
             t.Hold(VK_SHIFT);
             Key(b, VK_LEFT);
             t.Release(VK_SHIFT);
             Type(b, std::wstring(1, wchar_t(0x4E2D)));
         },
         L"abc", 3},
        {"typing over a selection replaces it", -1,
         [](EditBoxTest&, CHUDEditBox* b) {
             Type(b, L"hello");
             b->SelectAll();
             Type(b, L"x");
         },
         L"x", 1},
        {"backspace and delete around the caret", -1,
         [](EditBoxTest&, CHUDEditBox* b) {
             // The caret goes from 4 to 2, backspace takes 'b' and leaves it at 1, and delete
             // takes 'c': "ad", caret 1.
             Type(b, L"abcd");
             Key(b, VK_LEFT);
             Key(b, VK_LEFT);
             // Backspace arrives as a typed character, while Delete, Home and the arrows arrive as
             // key presses; the wrong helper would test another path.
             Type(b, std::wstring(1, wchar_t(VK_BACK)));
             Key(b, VK_DELETE);
         },
         L"ad", 1},
        {"backspace at 0 and delete at the end do nothing", -1,
         [](EditBoxTest&, CHUDEditBox* b) {
             Type(b, L"ab");
             Key(b, VK_DELETE);
             Key(b, VK_HOME);
             Type(b, std::wstring(1, wchar_t(VK_BACK)));
         },
         L"ab", 0},
        {"enter changes nothing", -1, [](EditBoxTest&, CHUDEditBox* b) { Type(b, L"ab\r"); }, L"ab", 2},
        {"home and end move without selecting", -1,
         [](EditBoxTest& t, CHUDEditBox* b) {
             Type(b, L"abc");
             t.Hold(VK_SHIFT);
             // Had Home selected with Shift held, the 'x' would replace "abc" and leave "x" alone.
             Key(b, VK_HOME);
             t.Release(VK_SHIFT);
             Type(b, L"x");
         },
         L"xabc", 1},
        {"shift+right selects, typing replaces the selection", -1,
         [](EditBoxTest& t, CHUDEditBox* b) {
             // The caret stands at 1 when Shift goes down, so two steps right select "bc"; 'X'
             // takes their place and the caret ends at 2.
             Type(b, L"abcd");
             Key(b, VK_HOME);
             Key(b, VK_RIGHT);
             t.Hold(VK_SHIFT);
             Key(b, VK_RIGHT);
             Key(b, VK_RIGHT);
             t.Release(VK_SHIFT);
             Type(b, L"X");
         },
         L"aXd", 2},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each row, so no text, selection or limit carries over. With id -1 the
        // container picks a free id.
        auto* b = new CHUDEditBox(dialog, -1, HUD_RECT(0, 30, 200, 24));
        b->SetLengthLimit(c.limit);
        c.run(*this, b);
        EXPECT_EQ(b->GetText(), c.text);
        EXPECT_EQ(b->GetCaretIndex(), c.caret);
        // The row's box leaves the dialog before the next one is made; it is not used after this.
        dialog->RemoveChild(b);
    }
}

TEST_F(EditBoxTest, EndsOfTheTextAnswerWithShiftWithoutCollapsing) {
    Type(box, L"ab");
    // The caret starts at 2, so two presses reach 0 with both characters selected and the third
    // has nowhere to go.
    Hold(VK_SHIFT);
    Key(box, VK_LEFT);
    Key(box, VK_LEFT);
    Key(box, VK_LEFT); // at the start: the selection stays
    Release(VK_SHIFT);
    CHUDString selected;
    // GetSelectedText answers 1 and fills the string when something is selected, and 0 when
    // nothing is.
    ASSERT_EQ(box->GetSelectedText(selected), 1);
    EXPECT_EQ(selected, L"ab");
    Key(box, VK_LEFT); // without Shift the end collapses it
    EXPECT_EQ(box->GetSelectedText(selected), 0);
}

TEST_F(EditBoxTest, EventsOfTypingPastingEnterAndEscape) {
    // The focus goes through the dialog because the Escape step below checks the dialog's focus
    // child. The log is cleared after it, to drop the lines the focus wrote.
    dialog->SetFocusChild(box);
    log.clear();
    Type(box, L"a");
    Type(box, L"\r");
    // Enter fires its own event and no text change.
    EXPECT_EQ(log, (std::vector<std::string>{"115", "101"}));

    platform::Clipboard::Instance().SetText(L"xy\r\nzw");
    log.clear();
    Hold(VK_CONTROL);
    Key(box, 'V');
    Release(VK_CONTROL);
    EXPECT_EQ(box->GetText(), L"axy") << "the paste stops at the carriage return";
    EXPECT_EQ(Count("115"), 2) << "one change per pasted character";

    // A native filter refuses digits.
    box->BindNativeEvent(this, HUDEvent::Char, [](CHUDEventArgs* a) {
        // The cast holds because this handler is bound to the Char event only. Clearing accept
        // keeps the character out of the text, so of "1b" only 'b' is added.
        auto* c = static_cast<CHUDCharEventArgs*>(a);
        if (c->character >= '0' && c->character <= '9') c->accept = 0;
    });
    Type(box, L"1b");
    EXPECT_EQ(box->GetText(), L"axyb");

    // The Escape check means something only if the box still has the focus after the paste and the
    // typing.
    ASSERT_EQ(dialog->GetFocusChild(), box);
    log.clear();
    Type(box, std::wstring(1, wchar_t(VK_ESCAPE)));
    EXPECT_EQ(dialog->GetFocusChild(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"cursor on", "113"}));
}

TEST_F(EditBoxTest, CopyCutAndPasteGoThroughTheClipboard) {
    Type(box, L"hello");
    box->SelectAll();
    Hold(VK_CONTROL);
    Key(box, 'C');
    EXPECT_EQ(platform::Clipboard::Instance().GetText(), L"hello");
    // Copying leaves the selection in place, so the cut takes the same five characters.
    Key(box, 'X');
    EXPECT_EQ(box->GetText(), L"");
    Key(box, 'V');
    // The caret stands after the first paste with nothing selected, so the second one appends.
    Key(box, 'V');
    Release(VK_CONTROL);
    EXPECT_EQ(box->GetText(), L"hellohello");
    EXPECT_EQ(box->Cut(), 0) << "nothing selected";
}

TEST_F(EditBoxTest, FocusSwitchesCursorAndInputMethod) {
    log.clear();
    box->SetFocus(1);
    EXPECT_TRUE(CHUDManager_Instance().IsIMEEnabled());
    EXPECT_TRUE(box->GetCaret().IsShown());
    box->SetFocus(0);
    EXPECT_FALSE(CHUDManager_Instance().IsIMEEnabled());
    // The cursor is switched before the event fires, both on gaining and on losing the focus.
    EXPECT_EQ(log, (std::vector<std::string>{"cursor off", "112", "cursor on", "113"}));

    // Read-only: focus events still fire, the input method is left alone, keys and clicks do nothing.
    box->SetText(L"ro");
    box->SetReadOnly(1);
    log.clear();
    box->SetFocus(1);
    EXPECT_FALSE(CHUDManager_Instance().IsIMEEnabled());
    Type(box, L"x");
    Key(box, VK_HOME);
    CHUDMouseMsg click;
    // With an 8-pixel border this point is at the start of the text, so a click that was taken
    // would move the caret away from 2.
    click.point = HUD_POSITION(9, 10);
    box->OnLeftButtonDown(click);
    box->OnLeftButtonUp(click);
    EXPECT_EQ(box->GetText(), L"ro");
    EXPECT_EQ(box->GetCaretIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"cursor off", "112"}));
}

TEST_F(EditBoxTest, NumberBoxTakesDigitsOnly) {
    auto* number = new CHUDNumberEditBox(dialog, 11, HUD_RECT(0, 30, 100, 24));
    // Typing is filtered character by character: 'a' and '-' are dropped and the digits around
    // them stay.
    Type(number, L"1a2-3");
    EXPECT_EQ(number->GetText(), L"123");
    EXPECT_EQ(number->GetNumber(), 123);
    EXPECT_EQ(number->SetNumber(-5), 0);
    EXPECT_EQ(number->GetText(), L"123");
    // SetText, unlike typing, refuses the whole string for one wrong character.
    EXPECT_EQ(number->SetText(L"12x"), 0);
    EXPECT_EQ(number->SetNumber(40), 1);
    EXPECT_EQ(number->GetNumber(), 40);
    EXPECT_EQ(number->SetText(L""), 1);
    // An empty box reads as 0, so GetNumber alone cannot tell it from a typed 0.
    EXPECT_EQ(number->GetNumber(), 0);
}

TEST_F(EditBoxTest, PasswordModeKeepsTheLowerCasedPasswordEnciphered) {
    box->passwordMode = 1;
    std::uint8_t blank[CHUDEditBox::kCipherSize];
    std::memset(blank, ' ', sizeof blank);
    std::uint8_t cipher[CHUDEditBox::kCipherSize];
    box->GetPasswordCipher(cipher);
    // With no password the frame is all spaces.
    EXPECT_EQ(std::memcmp(cipher, blank, sizeof cipher), 0);

    Type(box, L"PaSs");
    EXPECT_EQ(box->GetText(), L"****");
    EXPECT_EQ(box->GetPassword(), "pass");
    box->GetPasswordCipher(cipher);
    EXPECT_EQ(cipher[3], 32) << "a 32-byte frame";
    // The length is given because enciphered bytes may include a zero, which would otherwise end
    // the string early.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(cipher), sizeof cipher).find("pass"), std::string::npos);

    // The same password gives the same frame in another box.
    auto* other = new CHUDEditBox(dialog, 12, HUD_RECT(0, 30, 200, 24));
    other->passwordMode = 1;
    // The other box was given "PaSs", so equal frames also show that the lower-casing comes before
    // the enciphering.
    Type(other, L"pass");
    std::uint8_t second[CHUDEditBox::kCipherSize];
    other->GetPasswordCipher(second);
    EXPECT_EQ(std::memcmp(cipher, second, sizeof cipher), 0);

    // Inserting in the middle and deleting keep the password in step with the text.
    Key(box, VK_LEFT);
    // The caret is before the last 's', so "pass" becomes "pasxs"; backspace then removes the 'x',
    // and Delete at the start the 'p'.
    Type(box, L"X");
    EXPECT_EQ(box->GetPassword(), "pasxs");
    Type(box, std::wstring(1, wchar_t(VK_BACK)));
    Key(box, VK_HOME);
    Key(box, VK_DELETE);
    EXPECT_EQ(box->GetPassword(), "ass");

    // A character that would pass the 32-byte frame is refused.
    box->SetLengthLimit(-1);
    // Three characters are there already, so 29 of the 40 fit and 11 are refused. The length limit
    // is lifted first to leave the frame as the only bound.
    Type(box, std::wstring(40, L'z'));
    EXPECT_EQ(box->GetText().size(), 32u);
    EXPECT_EQ(box->GetPassword().size(), 32u);

    // Emptied: the frame is blank again.
    box->SelectAll();
    Key(box, VK_DELETE);
    box->GetPasswordCipher(cipher);
    EXPECT_EQ(std::memcmp(cipher, blank, sizeof cipher), 0);
    EXPECT_EQ(box->GetPassword(), "");
}

TEST_F(EditBoxTest, PasswordBoxMasksAndNeverCopies) {
    auto* password = new CHUDPasswordEditBox(dialog, 11, HUD_RECT(0, 30, 200, 24));
    Type(password, L"abc");
    // Here only the drawn text is masked and GetText answers the real one, whereas in password
    // mode GetText itself answers the asterisks.
    EXPECT_EQ(password->GetTextBlock()->GetText(), L"***");
    platform::Clipboard::Instance().SetText(L"keep");
    password->SelectAll();
    Hold(VK_CONTROL);
    Key(password, 'C');
    Key(password, 'X');
    EXPECT_EQ(platform::Clipboard::Instance().GetText(), L"keep");
    EXPECT_EQ(password->GetText(), L"abc") << "a cut deletes nothing";
    // End drops the selection made above; without it the paste would replace "abc" instead of
    // following it.
    Key(password, VK_END);
    Key(password, 'V');
    Release(VK_CONTROL);
    EXPECT_EQ(password->GetText(), L"abckeep");
    EXPECT_EQ(password->GetTextBlock()->GetText(), L"*******");
}

TEST_F(EditBoxTest, ScrollKeepsTheCaretInTheArea) {
    // A 60-pixel box with 8-pixel borders has a 44-pixel text area.
    auto* narrow = new CHUDEditBox(dialog, 11, HUD_RECT(0, 30, 60, 24));
    Type(narrow, L"wwwwwwwwwwww");
    // Makes sure the text is far wider than the area, or the scroll checks would pass without any
    // scrolling.
    ASSERT_GT(Width(L"wwwwwwwwwwww"), 100);
    const int area = narrow->GetTextArea().size.width;
    // The caret's position is measured in the text. Adding the scroll, which is negative once the
    // text has moved left, gives its place in the area, which must lie from 0 to below the width.
    const int caretX = narrow->GetCaret().GetPos().x;
    // The scroll moves in steps of 50 pixels.
    EXPECT_EQ(narrow->GetScroll().x % 50, 0);
    EXPECT_GE(caretX + narrow->GetScroll().x, 0);
    EXPECT_LT(caretX + narrow->GetScroll().x, area);
    Key(narrow, VK_HOME);
    EXPECT_EQ(narrow->GetScroll().x, 0);

    auto* right = new CHUDEditBox(dialog, 12, HUD_RECT(0, 60, 100, 24));
    right->SetTextFormat(CHUDEditBox::kAlignRight);
    for (const wchar_t* text : {L"a", L"ab", L"abc"}) {
        right->SetText(text);
        // With 8-pixel borders the area is 84 wide, so a text 30 wide would be shifted right by 84
        // - 30 - 2 = 52.
        EXPECT_EQ(right->GetScroll().x, right->GetTextArea().size.width - Width(text) - 2) << "flush right";
    }
}

TEST_F(EditBoxTest, ClicksPlaceTheCaretAndDragsSelect) {
    box->SetText(L"abcdef");
    const int area = box->GetTextArea().pos.x;
    const int ab = Width(L"ab");
    ASSERT_GT(ab, 0);
    CHUDMouseMsg msg;
    // One pixel past the end of "ab" is nearest to the gap between 'b' and 'c', caret index 2.
    msg.point = HUD_POSITION(area + ab + 1, 10);
    box->OnLeftButtonDown(msg);
    EXPECT_EQ(box->GetCaretIndex(), 2);
    msg.point = HUD_POSITION(area + Width(L"abcd") + 1, 10);
    // Moving with the button down selects from the pressed index 2 to index 4, which is "cd".
    box->OnMouseMove(msg);
    box->OnLeftButtonUp(msg);
    CHUDString selected;
    ASSERT_EQ(box->GetSelectedText(selected), 1);
    EXPECT_EQ(selected, L"cd");
    EXPECT_EQ(box->GetCaretIndex(), 4);
    // Releasing the button must also give up the mouse capture, or later mouse messages would
    // still go to this box.
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr);

    box->OnLeftButtonDblClk(msg);
    ASSERT_EQ(box->GetSelectedText(selected), 1);
    EXPECT_EQ(selected, L"abcdef");
}

} // namespace

namespace {

TEST_F(EditBoxTest, ReadersAndScriptMethods) {
    // The script holds no functions, so the handler check below shows only that the layout's event
    // entry was read.
    WriteHUDFile("DlgEdits.lua", "-- the edit boxes' dialog\n");
    WriteHUDFile("DlgEdits.xml",
                 DialogFile("DlgEdits",
                            Element("HUDEditBox", 1, "DlgEdits_Edit",
                                    "<Caption>IDS_OK</Caption><MaxLength>6</MaxLength><TextAlign>4</TextAlign>"
                                    "<Events><OnTextChanged>DlgEdits_OnChanged</OnTextChanged></Events>") +
                                Element("HUDNumberEditBox", 2, "DlgEdits_Number", "<Caption>IDS_OK</Caption>") +
                                Element("HUDPasswordEditBox", 3, "DlgEdits_Password", "<Caption>IDS_OK</Caption>"),
                            "<ScriptFile>DlgEdits.lua</ScriptFile>"));
    CHUDDialog* loaded = Load("DlgEdits.xml");
    ASSERT_NE(loaded, nullptr);
    auto* edit = dynamic_cast<CHUDEditBox*>(loaded->FindChildByName("DlgEdits_Edit"));
    auto* number = dynamic_cast<CHUDNumberEditBox*>(loaded->FindChildByName("DlgEdits_Number"));
    auto* password = dynamic_cast<CHUDPasswordEditBox*>(loaded->FindChildByName("DlgEdits_Password"));
    // The casts also check that each element name made its own class; a missing child or another
    // class gives null and ends the test here.
    ASSERT_TRUE(edit && number && password);
    EXPECT_EQ(edit->GetText(), L"确定");
    EXPECT_EQ(edit->GetLengthLimit(), 6);
    EXPECT_EQ(edit->GetTextFormat(), CHUDEditBox::kAlignRight);
    EXPECT_EQ(number->GetText(), L"") << "not a number";
    EXPECT_EQ(password->GetText(), L"") << "the caption never goes into a password box";
    ASSERT_NE(edit->FindEventHandler(HUDEvent::TextChanged), nullptr);

    // "GetText" answers a copy; the number and password boxes take the edit box's methods.
    EXPECT_EQ(Run("local before = DlgEdits_Edit:GetText()\n"
                  "DlgEdits_Edit:SetText(GetHUDString('IDS_URL'))\n"
                  "EditRead = before:length() .. ',' .. DlgEdits_Edit:GetText():length()\n"
                  "DlgEdits_Number:SetText(GetHUDString('IDS_CANCEL'))\n"
                  "DlgEdits_Password:SetText(GetHUDString('IDS_YES'))\n"
                  "DlgEdits_Password:SelectAll()"),
              "");
    // The first length is still 2 after the text was replaced, which shows the copy. The second is
    // 23 in spite of the limit of 6: SetText is not cut by the limit that typing obeys.
    EXPECT_EQ(Text("EditRead"), "2,23");
    EXPECT_EQ(edit->GetText(), L"https://example.org/a b");
    // The refused text raises no script error; the box simply stays empty.
    EXPECT_EQ(number->GetText(), L"");
    EXPECT_EQ(password->GetText(), L"是");
    // A plain Lua string is an error here; the method wants a string object such as GetHUDString
    // answers.
    EXPECT_NE(Run("DlgEdits_Edit:SetText('plain')"), "");
}

} // namespace
