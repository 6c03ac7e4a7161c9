/*
 * Drives a rich text edit box through its key, character, mouse and clipboard entry points and
 * checks what ends up in its element list, caret, selection, scroll offset, history and events.
 * The fixture's engine hooks take the held keys and the clock from its own fields, so a test
 * changes those fields and then calls the box directly. A recorder bound to the box logs the
 * events and can refuse one character. Clipboard tests build raw byte blocks by hand, because
 * terminators and block sizes are part of what they check. The last test creates boxes from layout
 * XML instead of using the fixture's box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <tinyxml.h>

#include "RichTextFixture.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/HUDRichEditBoxReader.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichChatFaceElement.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLayoutProps.h"
#include "hudlib/HUDMouseMsg.h"
#include "platform/Clipboard.h"
#include "platform/Encoding.h"

namespace {

// Goes into the first four bytes of an item record. The game data used here names this item 青锋剑,
// which is why links to it read "[青锋剑]" in the checks below.
constexpr std::int32_t kSword = 10001;

// Logs event ids in firing order, so a test can compare the exact sequence or count one id. With
// refuse left at 0, letters and digits all pass; a test sets it to make the character handler
// clear the accept flag.
struct Events {
    std::vector<int> ids;
    std::vector<std::uint16_t> chars;
    std::uint16_t refuse = 0; // a character the 114 handler refuses
    void OnAny(CHUDEventArgs* e) { ids.push_back(e->eventId); }
    void OnChar(CHUDCharEventArgs* e) {
        ids.push_back(e->eventId);
        chars.push_back(e->character);
        if (e->character == refuse) e->accept = 0;
    }
    int Count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
};

class RichEditBoxTest : public RichTextFixture {
protected:
    // The hooks capture this fixture, so key state and time come from its fields at the moment the
    // box asks for them. They are installed before the box is created, and the events are bound
    // last, once there is a box to bind to.
    void SetUp() override {
        RichTextFixture::SetUp();
        CHUDEngineHooks hooks;
        hooks.isQuitRequested = [this] { return NextFrame(); };
        // The range check comes first because the key code is used as an index into held.
        hooks.isKeyDown = [this](int key) { return key >= 0 && key < 256 && held[key]; };
        hooks.engineTime = [this] { return now; };
        hooks.showCursor = [this](bool show) { cursorShown.push_back(show); };
        CHUDManager_Instance().SetEngineHooks(hooks);
        box = std::make_unique<HUDRichEditBox>(nullptr, 5, HUD_RECT(0, 0, 208, 24));
        box->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(10000));
        box->BindNativeEvent(&events, HUDEvent::Char, &Events::OnChar);
        box->BindNativeEvent(&events, HUDEvent::TextChanged, &Events::OnAny);
        box->BindNativeEvent(&events, HUDEvent::Enter, &Events::OnAny);
    }
    // The box goes before the base fixture is torn down, and also before the recorder it is bound
    // to. Members are destroyed in reverse order of declaration, so without this reset events
    // would be gone while the box still pointed at it.
    void TearDown() override {
        box.reset();
        RichTextFixture::TearDown();
    }

    // Hands the message straight to the box, with no focus or screen needed. The numbers used by
    // the tests are Windows virtual key codes: 35 End, 36 Home, 37 to 40 the arrows, 46 Delete, 16
    // Shift and 17 Ctrl.
    void Key(int key) {
        CHUDKeyMsg msg;
        msg.virtualKey = key;
        box->OnKeyDown(msg);
    }
    // Sends one message per wide character. The cast keeps 16 bits, so test strings have to stay
    // within the range a single UTF-16 unit can hold.
    void Type(const std::wstring& text) {
        for (wchar_t c : text) {
            CHUDKeyMsg msg;
            msg.character = static_cast<std::uint16_t>(c);
            box->OnChar(msg);
        }
    }
    // The key message carries no modifier, so the box learns about Ctrl through the isKeyDown
    // hook. The key therefore has to stay held during the call and be let go afterwards, or later
    // keys would count as shortcuts too.
    void Ctrl(int key) {
        Hold(17, true);
        Key(key);
        Hold(17, false);
    }
    std::wstring Plain() const {
        std::wstring out;
        box->GetPlainText(out);
        return out;
    }
    // Tells a link from characters that merely spell the same text: a link gives a single 6, while
    // its five characters typed by hand give five 1s. A chat face gives 8.
    std::vector<int> Types() const {
        std::vector<int> out;
        for (const RichElement* e : box->GetElements()) out.push_back(e->GetTypeId());
        return out;
    }
    // Encodes a record of kind 1 that is zero apart from the item id. The check is an EXPECT
    // because an ASSERT returns without a value, which does not compile in a function returning a
    // string.
    static std::string SwordData() {
        std::vector<std::uint8_t> record(236, 0);
        std::memcpy(record.data(), &kSword, 4);
        std::string data;
        EXPECT_TRUE(ItemLinkData::Encode(1, record.data(), data));
        return data;
    }
    // Builds the same record as SwordData, but as the complete markup element, for comparing with
    // copied text or for placing inside a paragraph.
    static std::string SwordMarkup() {
        std::vector<std::uint8_t> record(236, 0);
        std::memcpy(record.data(), &kSword, 4);
        std::string out;
        EXPECT_EQ(RichMarkup_Item(out, 0, 1, record.data()), 1);
        return out;
    }
    // Puts raw blocks on the clipboard, as another program would.
    static void Clip(const std::string* rich, const std::string* text) {
        platform::Clipboard& clipboard = platform::Clipboard::Instance();
        clipboard.Empty();
        if (rich) clipboard.SetData(clipboard.RegisterFormat("CF_RICHEDITBOX"), *rich);
        if (text) clipboard.SetData(platform::kClipboardUnicodeText, *text);
    }
    // The bytes carry no terminator, so a test that wants one appends two zero bytes itself.
    static std::string Units(const std::wstring& text) { return platform::WideToUtf16LeBytes(text); }

    std::unique_ptr<HUDRichEditBox> box;
    Events events;
    std::vector<bool> cursorShown;
};

// Each case starts from nine units under a limit of ten. A unit up to 0x0100 costs one and fits;
// from 0x0101 on it costs two, and 9 + 2 = 11 is refused with the length left at 9.
TEST_F(RichEditBoxTest, LengthLimitCountsWideUnitsTwice) {
    struct Case {
        std::uint16_t unit;
        int accepted;
    } cases[] = {{'a', 1}, {0x0100, 1}, {0x0101, 0}, {0x4E2D, 0}};
    for (const Case& c : cases) {
        box->SetText(L"123456789");
        box->SetLengthLimit(10);
        EXPECT_EQ(box->InsertChar(c.unit), c.accepted) << c.unit;
        EXPECT_EQ(box->GetLength(), 9 + c.accepted) << c.unit;
    }
    box->SetText(L"12345678");
    EXPECT_EQ(box->InsertChar(0x4E2D), 1); // 8 + 2 fits 10
    EXPECT_EQ(box->GetLength(), 10);
}

// Fills the box to each count limit and expects the next insertion to return 0 with the count
// unchanged: ten faces, three links. No length limit has been set at that point, so the refusal
// comes from the counts alone.
TEST_F(RichEditBoxTest, FacesAndLinksHaveTheirOwnLimits) {
    for (int i = 0; i < HUDRichEditBox::kMaxChatFaces; ++i) ASSERT_EQ(box->InsertChatFace(1), 1) << i;
    EXPECT_EQ(box->InsertChatFace(1), 0);
    EXPECT_EQ(box->GetChatFaceCount(), 10);
    box->Clear();
    EXPECT_EQ(box->InsertChatFace(99), 0); // a face the game data does not know

    const std::string data = SwordData();
    for (int i = 0; i < HUDRichEditBox::kMaxItemLinks; ++i) ASSERT_EQ(box->InsertItemData(1, data), 1) << i;
    EXPECT_EQ(box->InsertItemData(1, data), 0);
    EXPECT_EQ(box->GetItemLinkCount(), 3);
    box->Clear();
    EXPECT_EQ(box->InsertItemData(1, data.substr(1)), 0); // signature no longer matches
    EXPECT_EQ(box->InsertItem(nullptr), 0);

    // "[青锋剑]" is 2 + 3 x 2 = 8 units: it needs 8 free units under the limit.
    box->SetText(L"abc");
    // Three characters plus the link make 3 + 8 = 11 units, over the limit; two make exactly 10,
    // which is still allowed.
    box->SetLengthLimit(10);
    EXPECT_EQ(box->InsertItemData(1, data), 0);
    box->SetText(L"ab");
    EXPECT_EQ(box->InsertItemData(1, data), 1);
    EXPECT_EQ(box->GetLength(), 10);
    // The link is a single element although it takes up eight units of length, so element indexes
    // and GetLength run apart as soon as a link is present.
    EXPECT_EQ(Types(), (std::vector<int>{1, 1, 6}));
}

// The character handler is asked about each of the three letters, but TextChanged fires just for
// the two that stay. The caret index of 2 shows that the refused letter did not leave the caret
// one step too far.
TEST_F(RichEditBoxTest, TypedCharactersFireTheFilterAndTextChangedEvents) {
    events.refuse = 'x';
    Type(L"axb");
    EXPECT_EQ(Plain(), L"ab"); // the refused character leaves again
    EXPECT_EQ(events.chars, (std::vector<std::uint16_t>{'a', 'x', 'b'}));
    EXPECT_EQ(events.Count(HUDEvent::TextChanged), 2);
    EXPECT_EQ(box->GetCaretIndex(), 2);

    events.ids.clear();
    // Carriage return raises Enter, and Escape, character 27, raises nothing. Neither raises the
    // character event or enters the text.
    Type(std::wstring{L'\r', 27});
    EXPECT_EQ(events.ids, std::vector<int>{HUDEvent::Enter});
    EXPECT_EQ(Plain(), L"ab");

    // Backspace at the start and Delete at the end remove nothing and fire nothing.
    events.ids.clear();
    // Backspace arrives as a character and Delete as a key, so the two take different entry points
    // into the box.
    Key(36);
    Type(std::wstring(1, L'\b'));
    Key(35);
    Key(46);
    EXPECT_TRUE(events.ids.empty());
    // The caret is at the end, so this removes "b"; Home and Delete then remove "a". The two
    // removals together produce one TextChanged, so a caller of the direct method should not count
    // on an event for each removal.
    EXPECT_EQ(box->Backspace(), 1);
    Key(36);
    Key(46);
    EXPECT_EQ(Plain(), L"");
    EXPECT_EQ(events.Count(HUDEvent::TextChanged), 1);
    EXPECT_EQ(box->Delete(), 0);
    EXPECT_EQ(box->Backspace(), 0);
}

// Follows the selection as a fixed anchor and a moving end. Home puts both at 0, two Shift+Right
// steps move the end to 2, and one Shift+Left brings it back to 1 with the anchor still at 0.
TEST_F(RichEditBoxTest, ArrowKeysMoveTheCaretAndShiftSelects) {
    box->SetText(L"abcd");
    // Widths are measured from the elements, not written as numbers, so the caret checks do not
    // depend on the font's metrics.
    const int w0 = HUDRichEditBox::ElementWidth(box->GetElements()[0]);
    Key(36);
    EXPECT_EQ(box->GetCaretIndex(), 0);
    Hold(16, true);
    Key(37); // Shift+Left at the start: nothing moves, the selection stays
    EXPECT_EQ(box->GetCaretIndex(), 0);
    Key(39);
    Key(39);
    Hold(16, false);
    EXPECT_EQ(box->GetSelAnchor().index, 0);
    EXPECT_EQ(box->GetSelEnd().index, 2);
    EXPECT_EQ(box->GetCaret().GetPos().x, w0 + HUDRichEditBox::ElementWidth(box->GetElements()[1]));

    Hold(16, true);
    Key(37); // Shift+Left keeps the anchor
    Hold(16, false);
    EXPECT_EQ(box->GetSelEnd().index, 1);
    EXPECT_EQ(box->GetSelAnchor().index, 0);

    // The selection covers index 0 to 1, so "Z" takes the place of "a" alone. Anchor and end then
    // meet at the caret, and the next typed character would not replace anything.
    Type(L"Z"); // replaces the selection
    EXPECT_EQ(Plain(), L"Zbcd");
    EXPECT_EQ(box->GetCaretIndex(), 1);
    EXPECT_EQ(box->GetSelAnchor().index, box->GetSelEnd().index);

    Key(35);
    EXPECT_EQ(box->GetCaretIndex(), 4);
    Key(39); // Right at the end without Shift: nothing moves
    EXPECT_EQ(box->GetCaretIndex(), 4);
    box->SetCaretIndex(0); // ignored: only 1 to count
    EXPECT_EQ(box->GetCaretIndex(), 4);
    box->SetCaretIndex(1);
    EXPECT_EQ(box->GetCaretIndex(), 1);
    EXPECT_EQ(box->GetCaret().GetPos().x, HUDRichEditBox::ElementWidth(box->GetElements()[0]));
}

// Uses four equal letters so that positions are multiples of one width. A click lands before or
// after an element depending on which side of its middle it falls. With a width of 10, the first
// click is 16 into the text, past the second middle at 15, and gives 2; the second is 4 in, before
// the first middle at 5, and gives 0.
TEST_F(RichEditBoxTest, MouseClicksDragsAndDoubleClicks) {
    box->SetText(L"WWWW");
    const int w = HUDRichEditBox::ElementWidth(box->GetElements()[0]);
    // The offsets of one pixel around a middle must stay inside the element, which very narrow
    // letters would not allow.
    ASSERT_GT(w, 4);
    const HUD_RECT area = box->GetClientArea();
    ASSERT_EQ(area.pos, HUD_POSITION(4, 4));
    CHUDMouseMsg msg;
    msg.point = HUD_POSITION(area.pos.x + w + w / 2 + 1, 8); // just right of the second element's middle
    box->OnLeftButtonDown(msg);
    EXPECT_EQ(box->GetCaretIndex(), 2);
    msg.point.x = area.pos.x + w / 2 - 1; // just left of the first element's middle
    box->OnLeftButtonDown(msg);
    EXPECT_EQ(box->GetCaretIndex(), 0);
    box->OnLeftButtonUp(msg);

    // Press at 1, drag to 3, release: the selection runs 1 to 3 and the caret ends at 3.
    msg.point.x = area.pos.x + w;
    box->OnLeftButtonDown(msg);
    msg.point.x = area.pos.x + 3 * w;
    box->OnMouseMove(msg);
    box->OnLeftButtonUp(msg);
    EXPECT_EQ(box->GetSelAnchor().index, 1);
    EXPECT_EQ(box->GetSelEnd().index, 3);
    EXPECT_EQ(box->GetCaretIndex(), 3);

    // The double click selects the whole text, wherever the earlier drag had put the selection.
    box->OnLeftButtonDblClk(msg);
    EXPECT_EQ(box->GetSelAnchor().index, 0);
    EXPECT_EQ(box->GetSelEnd().index, 4);
}

// The caret position is measured in the unscrolled text, and the scroll offset is zero or
// negative, so their sum is where the caret shows. With a width of 200 and a caret at 600, for
// instance, the bounds and the step of 50 leave just -450, which shows the caret at 150.
TEST_F(RichEditBoxTest, TheViewScrollsInStepsOfFifty) {
    box->SetText(std::wstring(60, L'W'));
    const int caretX = box->GetCaret().GetPos().x;
    const int width = box->GetClientArea().size.width;
    ASSERT_GT(caretX, width);
    EXPECT_EQ(box->GetScroll().x % 50, 0);
    EXPECT_LT(box->GetScroll().x + caretX, width);
    EXPECT_GE(box->GetScroll().x + caretX, width - 50);
    Key(36);
    EXPECT_EQ(box->GetScroll().x, 0);
}

TEST_F(RichEditBoxTest, MarkupWritesRunsOfCharactersBetweenLinksAndFaces) {
    // The earlier content must not survive: the final comparison has no "kept" in front of the
    // markup.
    std::string out = "kept";
    EXPECT_EQ(box->GetMarkup(out), 0);
    // The colour is set before typing because characters take the colour in force when they are
    // inserted.
    box->SetTextColor(0xFF00FF00);
    Type(L"a<b");
    ASSERT_EQ(box->InsertChatFace(1), 1);
    ASSERT_EQ(box->InsertItemData(1, SwordData()), 1);
    Type(L"c");
    ASSERT_EQ(box->GetMarkup(out), 1);
    std::string face, first, second;
    RichMarkup_ChatFace(face, 0, 1);
    // Neighbouring characters come out as one run, and the expected text is already escaped. The
    // face and the link end the first run, so "c" needs a run of its own.
    RichMarkup_String(first, 0, "a&lt;b", 0xFF00FF00, 10000);
    RichMarkup_String(second, 0, "c", 0xFF00FF00, 10000);
    EXPECT_EQ(out, RichMarkup_Open(3) + first + face + SwordMarkup() + second + RichMarkup_Close(3));

    std::wstring plain = Plain();
    // A chat face reads as one space in plain text, and a link as its bracketed name.
    EXPECT_EQ(plain, L"a<b [青锋剑]c");
    EXPECT_EQ(box->StartsWithAt(), 0);
    box->SetText(L"@x");
    EXPECT_EQ(box->StartsWithAt(), 1);
}

TEST_F(RichEditBoxTest, CopyWritesTerminatedTextAndMarkup) {
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    // The box and the test meet through this name: registering it here gives the id under which
    // the copied markup is looked up.
    const unsigned rich = clipboard.RegisterFormat("CF_RICHEDITBOX");
    Type(L"xy");
    ASSERT_EQ(box->InsertItemData(1, SwordData()), 1);
    Ctrl('C'); // nothing selected: nothing copied
    EXPECT_FALSE(clipboard.HasFormat(platform::kClipboardUnicodeText));
    EXPECT_FALSE(clipboard.HasFormat(rich));

    // The caret stands after the link. One step left passes the whole link and the second passes
    // "y", so the selection holds two elements.
    Hold(16, true);
    Key(37);
    Key(37);
    Hold(16, false);
    Ctrl('C');
    std::string bytes;
    ASSERT_TRUE(clipboard.GetData(platform::kClipboardUnicodeText, bytes));
    // Each block ends with a terminator of its own width: two zero bytes after the UTF-16 text,
    // one after the markup.
    EXPECT_EQ(bytes, Units(L"y[青锋剑]") + std::string(2, '\0'));
    ASSERT_TRUE(clipboard.GetData(rich, bytes));
    std::string run;
    RichMarkup_String(run, 0, "y", 0xFFFFFFFF, 10000);
    EXPECT_EQ(bytes, RichMarkup_Open(3) + run + SwordMarkup() + RichMarkup_Close(3) + std::string(1, '\0'));

    Ctrl('X');
    EXPECT_EQ(Plain(), L"x");
    EXPECT_EQ(events.Count(HUDEvent::TextChanged), 3); // two typed, one cut
    // Plain text alone would come back as five characters. The single 6 in the type list shows
    // that the paste used the markup block and rebuilt the link.
    Ctrl('V');
    EXPECT_EQ(Plain(), L"xy[青锋剑]");
    EXPECT_EQ(Types(), (std::vector<int>{1, 1, 6}));
}

TEST_F(RichEditBoxTest, PasteTakesTheFirstLineOrTheFirstParagraph) {
    const std::string face = [] {
        std::string out;
        RichMarkup_ChatFace(out, 0, 1);
        return out;
    }();
    // Mixes elements the box takes with ones it skips. The Link and the Sprite leave nothing
    // behind, the face gives one element, blankchar="2" gives two spaces, and the second paragraph
    // is not read.
    const std::string twoParagraphs = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph>"
                                      "<String>ab</String><Link id=\"1\">zz</Link>" +
                                      face + SwordMarkup() + "<String blankchar=\"2\"></String><Sprite src=\"s\"/>" +
                                      "</Paragraph><Paragraph><String>next</String></Paragraph></Content>";
    const std::string twoLines = Units(L"one\r\ntwo");
    const std::string withNul = Units(L"ab") + std::string(2, '\0') + Units(L"cd");
    // The zero byte is added as a counted string, because a literal handed to std::string ends at
    // its first zero.
    const std::string richNul = std::string("<Content><Paragraph><String>r</String></Paragraph></Content>") +
                                std::string(1, '\0') + "garbage";
    const std::string empty;
    const std::string one = "x";
    const std::string oneNul(1, '\0');
    // Whenever a markup block is present it decides the result, even an empty one: that case
    // pastes nothing although two lines of text are also on the clipboard. The size of the type
    // list doubles as the expected caret index, since a paste leaves the caret after the last
    // element.
    struct Case {
        const char* name;
        const std::string* rich;
        const std::string* text;
        std::wstring plain;
        std::vector<int> types;
    } cases[] = {
        {"two lines", nullptr, &twoLines, L"one", {1, 1, 1}},
        {"two paragraphs", &twoParagraphs, &twoLines, L"ab [青锋剑]  ", {1, 1, 8, 6, 1, 1}},
        {"text up to its NUL", nullptr, &withNul, L"ab", {1, 1}},
        {"markup up to its NUL", &richNul, nullptr, L"r", {1}},
        {"empty markup block", &empty, &twoLines, L"", {}},
        {"empty text block", nullptr, &empty, L"", {}},
        {"one-byte markup block", &one, nullptr, L"", {}},
        {"one-byte text block", nullptr, &one, L"", {}},
        {"one NUL byte", &oneNul, nullptr, L"", {}},
        {"nothing", nullptr, nullptr, L"", {}},
    };
    for (const Case& c : cases) {
        box->Clear();
        events.ids.clear();
        Clip(c.rich, c.text);
        box->PasteFromClipboard();
        EXPECT_EQ(Plain(), c.plain) << c.name;
        EXPECT_EQ(Types(), c.types) << c.name;
        EXPECT_EQ(box->GetCaretIndex(), static_cast<int>(c.types.size())) << c.name;
    }
    // Plain text goes through the character operation (114 and 115 per character), markup only through
    // the insertion (114 only).
    box->Clear();
    events.ids.clear();
    Clip(nullptr, &twoLines);
    box->PasteFromClipboard();
    EXPECT_EQ(events.Count(HUDEvent::TextChanged), 3);
    box->Clear();
    events.ids.clear();
    Clip(&twoParagraphs, nullptr);
    box->PasteFromClipboard();
    EXPECT_EQ(events.Count(HUDEvent::TextChanged), 0);
    // The four are "a", "b" and the two blanks; the face and the link pass no character to the
    // handler.
    EXPECT_EQ(events.Count(HUDEvent::Char), 4);

    // A refused character stops its String only.
    box->Clear();
    // "abc" fills the limit of three and "d" is refused. The face after the String adds no element
    // either, so three characters are left.
    box->SetLengthLimit(3);
    const std::string longer = "<Content><Paragraph><String>abcdef</String>" + face + "</Paragraph></Content>";
    Clip(&longer, nullptr);
    box->PasteFromClipboard();
    EXPECT_EQ(Types(), (std::vector<int>{1, 1, 1}));
}

TEST_F(RichEditBoxTest, HistoryKeepsTenDistinctLines) {
    // Loads a line and pushes it. SetText is used here because Clear also drops the history, as
    // the end of this test shows.
    const auto line = [&](const std::wstring& text) {
        box->SetText(text);
        box->PushHistory();
        EXPECT_TRUE(box->GetElements().empty());
    };
    line(L"same");
    line(L"same");
    EXPECT_EQ(box->GetHistoryCount(), 1);
    // Same plain text, other element types: another entry.
    ASSERT_EQ(box->InsertItemData(1, SwordData()), 1);
    box->PushHistory();
    line(L"[青锋剑]");
    EXPECT_EQ(box->GetHistoryCount(), 3);

    // Three entries plus these seven make ten, the most the history holds.
    for (int i = 0; i < 7; ++i) line(L"line" + std::to_wstring(i));
    EXPECT_EQ(box->GetHistoryCount(), 10);
    line(L"line7"); // the eleventh distinct line drops the oldest ("same")
    EXPECT_EQ(box->GetHistoryCount(), 10);
    EXPECT_EQ(box->GetHistoryEntry(0)[0]->GetTypeId(), RichElement::kItem);
    // The order is now the link, line0 to line7, then this line typed as characters. It moved
    // instead of being added, so nothing was dropped.
    line(L"[青锋剑]"); // found: moves to the newest place
    EXPECT_EQ(box->GetHistoryCount(), 10);
    EXPECT_EQ(box->GetHistoryEntry(9).size(), 5u);
    EXPECT_EQ(box->GetHistoryEntry(9)[0]->GetTypeId(), RichElement::kChar);

    // Up from the head shows the newest, then older ones; Down wraps back through the head.
    box->SetTextColor(0xFF112233);
    Key(38);
    EXPECT_EQ(Plain(), L"[青锋剑]");
    Key(38);
    EXPECT_EQ(Plain(), L"line7");
    EXPECT_EQ(box->GetCaretIndex(), 5);
    EXPECT_EQ(static_cast<RichCharElement*>(box->GetElements()[0])->GetColor(), 0xFF112233u);
    // The ten entries and the empty head form a ring. From line7, the first Down reaches the
    // newest entry, the second the head, and the third wraps to the oldest.
    Key(40);
    Key(40);
    EXPECT_EQ(Plain(), L""); // the head
    Key(40);
    EXPECT_EQ(Types(), std::vector<int>{RichElement::kItem}); // the oldest, a copy of the link
    // The box must hold its own element. If it shared the stored one, editing the recalled line
    // would change or destroy the history entry.
    EXPECT_NE(box->GetElements()[0], box->GetHistoryEntry(0)[0]);
    Key(38);
    EXPECT_EQ(Plain(), L"");

    box->Clear();
    EXPECT_EQ(box->GetHistoryCount(), 0);
    Key(38);
    EXPECT_TRUE(box->GetElements().empty());
}

// Gaining focus shows the caret, turns the input method on and hides the mouse cursor; losing it
// undoes all three. The recorded hook calls, false and then true, confirm that each change is
// reported once.
TEST_F(RichEditBoxTest, FocusHidesTheCursorAndAttachesTheInputMethod) {
    box->SetFocus(1);
    EXPECT_TRUE(box->GetCaret().IsShown());
    EXPECT_TRUE(CHUDManager_Instance().IsIMEEnabled());
    box->SetFocus(0);
    EXPECT_FALSE(box->GetCaret().IsShown());
    EXPECT_FALSE(CHUDManager_Instance().IsIMEEnabled());
    EXPECT_EQ(cursorShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(box->GetCaret().GetColor(), 0xFFFFFFFFu);
    EXPECT_GT(box->GetCaret().GetSize().height, 0);
}

TEST_F(RichEditBoxTest, LayoutReaderAppliesLimitAndTipsAndFreesAFailedBox) {
    CHUDDesktop* screen = AddScreen();
    CHUDInput_Instance().SetActiveScreen(2);
    auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(100, 100, 300, 200));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    int nextId = 7;
    // The node in props points into a document that is gone when this lambda returns, so the
    // reader has to take what it needs during Create. Each call uses a fresh id, so the boxes
    // under the one dialog do not clash.
    const auto read = [&](const std::string& inner) -> CHUDWindow* {
        TiXmlDocument doc;
        doc.Parse(("<HUDRichEditBox>" + inner + "</HUDRichEditBox>").c_str());
        CHUDLayoutProps props;
        props.node = doc.RootElement();
        props.parent = dialog;
        props.id = nextId++;
        props.name = "ChatInput";
        props.rect = HUD_RECT(5, 6, 200, 24);
        props.fontStyle = CHUDRes_Instance().GetFontStyle(1008);
        props.visible = 0;
        HUDRichEditBoxReader reader;
        return reader.Create(props);
    };
    auto* box1 = dynamic_cast<HUDRichEditBox*>(read("<MaxLength>40</MaxLength>"));
    ASSERT_NE(box1, nullptr);
    EXPECT_EQ(box1->GetTypeID(), HUDRichEditBox::kTypeId);
    EXPECT_EQ(box1->GetLengthLimit(), 40);
    EXPECT_EQ(box1->GetWindowName(), "ChatInput");
    EXPECT_FALSE(box1->IsVisible());
    EXPECT_EQ(box1->GetFontStyle(), CHUDRes_Instance().GetFontStyle(1008));
    auto* box2 = dynamic_cast<HUDRichEditBox*>(read(""));
    ASSERT_NE(box2, nullptr);
    // Without a MaxLength element the limit stays at -1.
    EXPECT_EQ(box2->GetLengthLimit(), -1);
    // An event name the reader does not know makes the whole creation fail and return null, not
    // just that binding.
    EXPECT_EQ(read("<Events><OnNoSuchEvent>f</OnNoSuchEvent></Events>"), nullptr);
}

} // namespace
