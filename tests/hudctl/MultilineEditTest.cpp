// Edit paragraphs, the multiline view and the multiline edit box: wrapping and hit tests, typing,
// merging and splitting paragraphs, selections across paragraphs, the length limit, the clipboard, the
// view's notices, and the scroll bars that follow the content and the caret.
#include <functional>

#include "TypingFixture.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEditParagraph.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDMultilineEditBoxView.h"
#include "hudlib/HUDScrollBar.h"
#include "platform/Clipboard.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::VK_BACK;
using platform::VK_CONTROL;
using platform::VK_DELETE;
using platform::VK_END;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_SHIFT;

// The tests work on three levels: a bare paragraph, a view placed on the dialog, and the whole box
// with its frame and scroll bars. No nested frames are needed, since keys, characters and mouse
// messages are handed to the controls directly. Expected glyph positions are computed from the
// font in use through Advance and the line heights, so they follow its metrics instead of fixed
// numbers.
class MultilineEditTest : public TypingFixture {
public:
    MultilineEditTest() : TypingFixture(HUD_RECT(0, 0, 600, 400)) {}

    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function; the macro makes this
        // one stop as well, before it asks for the font.
        ASSERT_NO_FATAL_FAILURE(TypingFixture::SetUp());
        font = *CHUDRes_Instance().GetFontStyle(10000);
        ASSERT_NE(font.font, nullptr);
    }

    // The view is created as a child of the dialog. A limit of -1 means no length limit.
    CHUDMultilineEditBoxView* NewView(int limit = -1) {
        auto* view = new CHUDMultilineEditBoxView(dialog, -1, HUD_RECT(0, 0, 300, 200));
        view->lengthLimit = limit;
        return view;
    }
    // Measures a glyph on its own in the test font, so a row's expected width is the sum of its
    // advances.
    int Advance(wchar_t c) {
        CHUDGlyph glyph;
        glyph.fontStyle = font;
        glyph.SetChar(static_cast<std::uint16_t>(c));
        return glyph.GetAdvance();
    }

    CHUDFontStyle font;
};

TEST_F(MultilineEditTest, ParagraphInsertEraseSelectAndWrap) {
    CHUDEditParagraph* p = CHUDManager_Instance().CreateParagraph();
    ASSERT_NE(p, nullptr);
    p->SetFont(font);
    // Wide enough to keep the few letters on one row, so the width below is a plain sum.
    p->SetWrapSize(HUD_SIZE(1000, 0));
    // It has no width but still the height of a line, so blank lines take up room.
    EXPECT_EQ(p->GetSize(), HUD_SIZE(0, font.font->GetLineSpacing())) << "an empty paragraph";
    EXPECT_EQ(p->Insert(0, L"abc"), 1);
    EXPECT_EQ(p->GetSize().width, Advance('a') + Advance('b') + Advance('c'));
    // The text has three characters: index 3 is the end and still valid, as the insertion of "d"
    // below shows, while 4 lies beyond it and is refused.
    EXPECT_EQ(p->Insert(4, L"x"), 0);
    EXPECT_EQ(p->Insert(1, L"x", 0), 0);
    p->Insert(3, L"d");
    // The range reaches past the four characters, so the whole call is refused instead of erasing
    // up to the end.
    EXPECT_EQ(p->Erase(2, 5), 0);
    EXPECT_EQ(p->GetText(), L"abcd");
    // The ends may come in either order: 3 and 1 select the characters at 1 and 2, "bc".
    EXPECT_EQ(p->SetSelection(3, 1), 1);
    CHUDString selected;
    ASSERT_EQ(p->GetSelectedText(selected), 1);
    EXPECT_EQ(selected, L"bc");
    // A refused range does not keep the earlier selection: afterwards nothing is selected.
    EXPECT_EQ(p->SetSelection(-1, 2), 0);
    EXPECT_EQ(p->GetSelectedText(selected), 0);

    // Narrower than a glyph: one glyph per row.
    p->SetWrapSize(HUD_SIZE(1, 0));
    CHUDGlyph probe;
    probe.fontStyle = font;
    probe.SetChar('a');
    // Four glyphs give four rows. The first is as high as the line spacing, and each of the other
    // three adds a glyph's line height.
    EXPECT_EQ(p->GetSize().height, font.font->GetLineSpacing() + 3 * probe.GetLineHeight());

    // Two glyphs per row: a point right of the first row's end gives the next row's first glyph.
    p->SetText(L"aaaa", -1);
    // The extra 1 leaves room for two glyphs but not for a third.
    p->SetWrapSize(HUD_SIZE(2 * Advance('a') + 1, 0));
    HUD_POSITION pos;
    p->GetPosOfIndex(pos, 2);
    EXPECT_EQ(pos, HUD_POSITION(0, probe.GetLineHeight())) << "a wrap point is the next row's start";
    int index = -1;
    // The point lies on the first row just behind its second glyph. The hit test gives index 2,
    // the same index that GetPosOfIndex places at the start of the second row.
    p->GetIndexAtPoint(index, HUD_POSITION(2 * Advance('a') + 1, 1));
    EXPECT_EQ(index, 2);
    // Paragraphs come from the manager and go back to it; the test does not delete them.
    CHUDManager_Instance().ReleaseParagraph(p);
}

struct ViewCase {
    const char* name;
    int limit;
    // Receives the fixture as well, because holding Shift or Control goes through its Hold and
    // Release.
    std::function<void(MultilineEditTest&, CHUDMultilineEditBoxView*)> run;
    std::wstring text;
};

TEST_F(MultilineEditTest, ViewEditsFollowTheTable) {
    const std::vector<ViewCase> cases = {
        {"paragraphs round-trip", -1, [](MultilineEditTest&, CHUDMultilineEditBoxView* v) { v->SetText(L"a\n\nb"); },
         L"a\n\nb"},
        {"a leading empty paragraph stays", -1,
         [](MultilineEditTest&, CHUDMultilineEditBoxView* v) { v->SetText(L"\nx\n"); }, L"\nx\n"},
        {"ab + Enter + cd fills limit 5", 5,
         [](MultilineEditTest&, CHUDMultilineEditBoxView* v) {
             // The return is stored as a paragraph break and counts towards the limit: a, b, the
             // break, c and d make 5, so the later "e" and second return are both refused.
             Type(v, L"ab\rcd");
             Type(v, L"e\r");
         },
         L"ab\ncd"},
        {"limit 4 with codes 256 and 257", 4,
         [](MultilineEditTest&, CHUDMultilineEditBoxView* v) {
             // Three characters fill a limit of 4. With one unit for each letter, the codes 256
             // and 257 together use three; the a takes the fourth and the b is refused.
             Type(v, std::wstring{wchar_t(256), wchar_t(257), L'a', L'b'});
         },
         std::wstring{wchar_t(256), wchar_t(257), L'a'}},
        {"backspace at a paragraph start merges", -1,
         [](MultilineEditTest&, CHUDMultilineEditBoxView* v) {
             v->SetText(L"ab\ncd");
             v->MoveCaret(1, 0);
             Type(v, std::wstring(1, wchar_t(VK_BACK)));
             // Typed to show where the merge left the caret: at index 2, between the old
             // paragraphs.
             Type(v, L"X");
         },
         L"abXcd"},
        {"delete at a paragraph end merges", -1,
         [](MultilineEditTest&, CHUDMultilineEditBoxView* v) {
             v->SetText(L"ab\ncd");
             v->MoveCaret(0, 2);
             Key(v, VK_DELETE);
             Type(v, L"X");
         },
         L"abXcd"},
        {"a selection across paragraphs replaced by one character", -1,
         [](MultilineEditTest& t, CHUDMultilineEditBoxView* v) {
             // From index 1 the four steps pass b, c, the paragraph break and d. The break counts
             // as one step, so Z replaces "bc\nd" and leaves "aZef".
             v->SetText(L"abc\ndef");
             v->MoveCaret(0, 1);
             t.Hold(VK_SHIFT);
             Key(v, VK_RIGHT);
             Key(v, VK_RIGHT);
             Key(v, VK_RIGHT);
             Key(v, VK_RIGHT);
             t.Release(VK_SHIFT);
             Type(v, L"Z");
         },
         L"aZef"},
        {"home and end never extend the selection", -1,
         [](MultilineEditTest& t, CHUDMultilineEditBoxView* v) {
             v->SetText(L"abc\ndef");
             v->MoveCaret(1, 1);
             t.Hold(VK_SHIFT);
             t.Hold(VK_CONTROL);
             // Control+Home goes to the start of the text, and End then to the end of the first
             // paragraph. Had Shift selected anything on the way, the "!" would replace "abc"
             // instead of following it.
             Key(v, VK_HOME);
             t.Release(VK_CONTROL);
             Key(v, VK_END);
             t.Release(VK_SHIFT);
             Type(v, L"!");
         },
         L"abc!\ndef"},
        {"left and right cross paragraph ends", -1,
         [](MultilineEditTest&, CHUDMultilineEditBoxView* v) {
             v->SetText(L"ab\ncd");
             v->MoveCaret(1, 0);
             // Moves from the start of "cd" to the end of "ab", where the 1 goes in. The next
             // Right only crosses back to the start of "cd", and the second passes the c.
             Key(v, VK_LEFT);
             Type(v, L"1");
             Key(v, VK_RIGHT);
             Key(v, VK_RIGHT);
             Type(v, L"2");
         },
         L"ab1\nc2d"},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        CHUDMultilineEditBoxView* view = NewView(c.limit);
        c.run(*this, view);
        EXPECT_EQ(view->GetText(), c.text);
        // Takes the view off again so that the next case starts with a fresh one.
        dialog->RemoveChild(view);
    }
}

TEST_F(MultilineEditTest, ViewClipboardReadOnlyAndNotices) {
    CHUDMultilineEditBoxView* view = NewView();
    std::vector<std::string> notices;
    for (int id : {4, 5})
        view->BindNativeEvent(this, id, [&notices, id](CHUDEventArgs* a) {
            // Records the id the handler was bound to and the id carried in the arguments. They
            // differ: both notices carry 101.
            notices.push_back(std::to_string(id) + "/" + std::to_string(a->eventId));
        });
    Type(view, L"a");
    Key(view, VK_HOME);
    EXPECT_EQ(notices, (std::vector<std::string>{"4/101", "5/101"})) << "no script sees the notices";

    // Only "\r\n" becomes a paragraph break here; the lone "\r" stays a character inside the
    // second paragraph, hence the count of 2. The caret stands at the start after Home, so the
    // text goes in front of the "a".
    platform::Clipboard::Instance().SetText(L"x\r\ny\rz");
    Hold(VK_CONTROL);
    Key(view, 'V');
    EXPECT_EQ(view->GetText(), L"x\ny\rza");
    EXPECT_EQ(view->GetParagraphCount(), 2);

    // Read-only: the caret and the selection still move, and copying works.
    view->readOnly = 1;
    // Control is still held from the paste, so Home goes to the start of the whole text and not
    // just of the caret's paragraph.
    Key(view, VK_HOME);
    Release(VK_CONTROL);
    Hold(VK_SHIFT);
    // Three steps select x, the paragraph break and y, the text expected on the clipboard.
    Key(view, VK_RIGHT);
    Key(view, VK_RIGHT);
    Key(view, VK_RIGHT);
    Release(VK_SHIFT);
    Hold(VK_CONTROL);
    Key(view, 'C');
    Key(view, 'X');
    Key(view, 'V');
    Release(VK_CONTROL);
    Type(view, L"q");
    EXPECT_EQ(platform::Clipboard::Instance().GetText(), L"x\ny");
    EXPECT_EQ(view->GetText(), L"x\ny\rza");
}

TEST_F(MultilineEditTest, ViewUpAndDownAndTheMouse) {
    CHUDMultilineEditBoxView* view = NewView();
    view->SetText(L"abc\ndef\nghi");
    // Starts in the middle paragraph so that Up and Down both have somewhere to go; the caret ends
    // at index 1 again in the last one.
    view->MoveCaret(1, 1);
    Key(view, platform::VK_UP);
    EXPECT_EQ(view->GetCaretParagraph(), 0);
    Key(view, platform::VK_DOWN);
    Key(view, platform::VK_DOWN);
    EXPECT_EQ(view->GetCaretParagraph(), 2);
    EXPECT_EQ(view->GetCaretIndex(), 1);

    // Each paragraph fills one row, so this height is also the distance from one to the next.
    const int line = view->GetParagraph(0)->GetSize().height;
    CHUDMouseMsg msg;
    msg.point = HUD_POSITION(Advance('a') + 1, line + 2); // second paragraph, after its first glyph
    view->OnLeftButtonDown(msg);
    EXPECT_EQ(view->GetCaretParagraph(), 1);
    EXPECT_EQ(view->GetCaretIndex(), 1);
    msg.point = HUD_POSITION(Advance('g') + 1, 2 * line + 2);
    // Moving with the button held extends the selection from the pressed point, index 1 of the
    // second paragraph, to index 1 of the third.
    view->OnMouseMove(msg);
    view->OnLeftButtonUp(msg);
    CHUDString selected;
    ASSERT_EQ(view->GetSelectedText(selected), 1);
    EXPECT_EQ(selected, L"ef\ng");
    // A double click on the same point replaces the dragged selection.
    view->OnLeftButtonDblClk(msg);
    ASSERT_EQ(view->GetSelectedText(selected), 1);
    EXPECT_EQ(selected, L"ghi");
}

TEST_F(MultilineEditTest, BoxShowsBarsForTheContentAndFollowsTheCaret) {
    auto* box = new CHUDMultilineEditBox(dialog, 20, HUD_RECT(0, 0, 200, 100));
    CHUDMultilineEditBoxView* view = box->GetView();
    CHUDScrollBar* bar = box->GetVScrollBar();
    // Kept as the size without scroll bars, against which the later sizes and offsets are
    // measured.
    const HUD_SIZE full = view->GetSize();
    EXPECT_EQ(full, HUD_SIZE(200 - 16, 100 - 16)) << "the frame's borders stay outside";
    EXPECT_FALSE(bar->IsVisible());

    // The wheel does nothing without the vertical bar.
    CHUDMouseMsg wheel;
    wheel.point = HUD_POSITION(20, 20);
    wheel.wheelDelta = -40;
    box->OnMouseWheel(wheel);
    EXPECT_EQ(view->GetClientOffset(), HUD_POSITION());

    // Each round ends with a return, so the caret finishes in an empty thirteenth paragraph, below
    // the visible area.
    for (int i = 0; i < 12; ++i) Type(view, L"line\r");
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FALSE(box->GetHScrollBar()->IsVisible());
    EXPECT_EQ(view->GetSize().width, full.width - bar->GetSize().width) << "the bar narrows the view";
    const int chh = view->GetCaretSize().height;
    const int content = view->GetContentSize().height;
    // The offset is the negative of the scrolled distance. With a content height of 200, for
    // example, and a view height of 84 it is -116, and the bar stands at 116.
    EXPECT_EQ(view->GetClientOffset().y, -(content - full.height)) << "at the end the bar holds it at its last page";
    EXPECT_EQ(bar->GetPos(), -view->GetClientOffset().y);

    // The caret going up brings its line back into view.
    Hold(VK_CONTROL);
    Key(view, VK_HOME);
    Release(VK_CONTROL);
    EXPECT_EQ(view->GetClientOffset().y, 0);
    // Down until the caret's line passes the bottom: the line then ends one caret height above it.
    while (view->GetCaretPos().y + chh <= full.height) Key(view, platform::VK_DOWN);
    // Caret positions are measured in the content, without the scroll offset. With a view height
    // of 84, a caret height of 14 and the caret at 84, the offset is 84 - 28 - 84 = -28, so the
    // line ends at 70, which is 14 above the bottom.
    const int cy = view->GetCaretPos().y;
    EXPECT_EQ(view->GetClientOffset().y, full.height - 2 * chh - cy);
    Hold(VK_CONTROL);
    // Back to the top, so that the wheel step below starts from 0.
    Key(view, VK_HOME);
    Release(VK_CONTROL);

    // With the bar the wheel scrolls.
    wheel.wheelDelta = -30;
    box->OnMouseWheel(wheel);
    EXPECT_EQ(bar->GetPos(), 30);
    EXPECT_EQ(view->GetClientOffset().y, -30);

    // The short text no longer needs a bar, so the new layout must also give the view its full
    // width back and undo the scrolling.
    view->SetText(L"short");
    box->Relayout();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(view->GetSize(), full);
    EXPECT_EQ(view->GetClientOffset(), HUD_POSITION());
}

TEST_F(MultilineEditTest, TypingBringsAHorizontallyScrolledViewBackToItsLeftEdge) {
    // A frame narrower than one glyph: the content is wider than the view, so the horizontal bar shows.
    auto* box = new CHUDMultilineEditBox(dialog, 21, HUD_RECT(0, 0, 24, 200));
    CHUDMultilineEditBoxView* view = box->GetView();
    // The borders take 16 of the frame's 24, as in the test above, which leaves 8 for a glyph that
    // is wider.
    Type(view, L"W");
    CHUDScrollBar* bar = box->GetHScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    // Plays the part of a drag on the bar: the box takes the value from the event and shifts the
    // view by -3.
    CHUDValueEventArgs scrolled(bar, bar->GetID(), HUDEvent::DragCursor);
    scrolled.value = 3;
    bar->FireEvent(HUDEvent::DragCursor, scrolled);
    EXPECT_EQ(view->GetClientOffset().x, -3);
    Type(view, L"W");
    EXPECT_EQ(view->GetClientOffset().x, 0);
    EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(MultilineEditTest, ReaderAppendsTheCaptionAndSetsTheLimits) {
    // The caption names a string resource, which is looked up before it becomes the text. ReadOnly
    // keeps out typing but not this caption, and both limits end up in the view, not the box.
    WriteHUDFile("DlgMultiline.xml",
                 DialogFile("DlgMultiline", Element("HUDMultilineEditBox", 1, "DlgMultiline_Edit",
                                                    "<Caption>IDS_OK</Caption><ReadOnly>1</ReadOnly>"
                                                    "<MaxLength>9</MaxLength>")));
    CHUDDialog* loaded = Load("DlgMultiline.xml");
    ASSERT_NE(loaded, nullptr);
    auto* box = dynamic_cast<CHUDMultilineEditBox*>(loaded->FindChildByName("DlgMultiline_Edit"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), L"确定");
    EXPECT_EQ(box->GetView()->readOnly, 1);
    EXPECT_EQ(box->GetView()->lengthLimit, 9);
}

} // namespace
