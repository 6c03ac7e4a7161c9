/*
 * Checks how a rich text document reads markup into paragraphs of elements, lays them out, finds
 * the element under a point and draws them. The layout tests set element sizes by hand after
 * reading, so the expected positions do not depend on fonts, and they compare the layout with a
 * measurement that should break lines alike. The drawing tests attach a recorder to the shared HUD
 * manager and compare what a long-used document submits with what one built afresh from the same
 * markup submits. The recorder is a local object, so each of these tests detaches it before it
 * ends.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/richtext/HUDRichLabelTimer.h"
#include "RichTextFixture.h"
#include "game/common/PooledObjectFactory.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"
#include "hudwire/RecordingDrawPrim.h"

namespace {

class RichDocumentTest : public RichTextFixture {
protected:
    // A document of the given width whose one paragraph holds the elements with the given sizes (plain
    // characters made by the factory; no glyphs needed).
    RichParagraph* SizedParagraph(RichDocument& doc, const std::vector<HUD_SIZE>& sizes) {
        // This is an EXPECT since an ASSERT returns without a value, which does not compile in a
        // function that returns a pointer. One "x" for each size gives one character element for
        // each size.
        EXPECT_EQ(
            doc.AppendMarkup(Doc("<Paragraph><String>" + std::string(sizes.size(), 'x') + "</String></Paragraph>")), 1);
        RichParagraph* p = doc.GetParagraphs().back();
        // The sizes change after the paragraph was read, so its positions are out of date until
        // the caller lays it out again, through Layout, Relayout or SetCornerRoom.
        for (std::size_t i = 0; i < sizes.size(); ++i) p->GetElements()[i]->SetSize(sizes[i]);
        return p;
    }
};

// The positions are relative to the paragraph, not to the document: in the corner room test the
// second paragraph starts at 30, yet its first element is at (0, 0).
std::vector<HUD_POSITION> Positions(const RichParagraph& p) {
    std::vector<HUD_POSITION> out;
    for (const RichElement* e : p.GetElements()) out.push_back(e->GetPos());
    return out;
}

} // namespace

TEST_F(RichDocumentTest, ReaderValuesAndWholeParagraphRejection) {
    RichDocument doc(nullptr, 7, HUD_RECT(0, 0, 400, 0));
    EXPECT_EQ(doc.AppendMarkup("<Content><Paragraph>"), 0); // not well-formed
    EXPECT_EQ(doc.AppendMarkup("<Other><Paragraph/></Other>"), 0);
    // A result of 1 says that the markup was taken, not that it added something: the unknown tag
    // leaves the document without a paragraph.
    EXPECT_EQ(doc.AppendMarkup(Doc("<Note/>")), 1);
    EXPECT_TRUE(doc.GetParagraphs().empty());

    ASSERT_EQ(
        doc.AppendMarkup(
            Doc("<Paragraph><String color=\"0xff00ff00\">a</String><Bogus/><String color=\"0XFF00FF00\">b</String>"
                "<String color=\"4278255360\">c</String><Icon id=\"1\" type=\"2\" item=\"3\"/></Paragraph>"
                "<Paragraph><String>x</String><Link>no id</Link></Paragraph>"
                "<Paragraph><String blankchar=\"3\" fontstyle=\"12abc\"></String><String></String></Paragraph>"
                "<Paragraph><RadioBtn rdat=9 id=\"4\" width=\"16\" height=\"16\" hint=\"IDS_RADIO_HINT\">"
                "IDS_RADIO_CAPTION</RadioBtn><Timer id=\"0\" second=\"5\" timeprecision=\"0\">%s</Timer></Paragraph>")),
        1);
    ASSERT_EQ(doc.GetParagraphs().size(), 3u); // the paragraph with the id-less link is dropped whole
    const auto& first = doc.GetParagraphs()[0]->GetElements();
    ASSERT_EQ(first.size(), 4u); // the unknown tag is skipped
    EXPECT_EQ(first[3]->GetTypeId(), RichElement::kIcon);
    EXPECT_EQ(static_cast<RichCharElement*>(first[0])->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(static_cast<RichCharElement*>(first[1])->GetColor(), 0xFFFFFFFFu); // "0X" is not a colour
    EXPECT_EQ(static_cast<RichCharElement*>(first[2])->GetColor(), 0xFFFFFFFFu); // nor a decimal
    // The blankchar of 3 gives the three blanks, and the empty String after it adds none. The odd
    // font style "12abc" does not get the paragraph refused.
    const auto& blanks = doc.GetParagraphs()[1]->GetElements();
    ASSERT_EQ(blanks.size(), 3u);
    for (const RichElement* e : blanks) EXPECT_EQ(e->GetText(), L" ");
    const auto& controls = doc.GetParagraphs()[2]->GetElements();
    ASSERT_EQ(controls.size(), 2u);
    // The casts rely on the order in the markup, the radio button first and the timer second.
    auto* radio = static_cast<RichRadioButtonElement*>(controls[0]);
    EXPECT_EQ(radio->GetUserValue(), 9); // unquoted "rdat"
    EXPECT_EQ(radio->GetButton()->GetSize(), HUD_SIZE(16, 16));
    auto* timer = static_cast<HUDRichLabelTimer*>(controls[1]);
    // Zeros in the markup do not come through as zeros: the id 0 reads back as -1 and the time
    // precision 0 as 2.
    EXPECT_EQ(timer->GetTimerId(), -1);
    EXPECT_EQ(timer->GetPrecision(), 2);

    // The length of a text counts units above 256 twice.
    RichDocument wide(nullptr, 8, HUD_RECT(0, 0, 400, 0));
    ASSERT_EQ(wide.AppendMarkup(Doc("<Paragraph><String>Ab剑</String></Paragraph>")), 1);
    const auto& units = wide.GetParagraphs()[0]->GetElements();
    ASSERT_EQ(units.size(), 3u);
    // "A" and "b" count one each and the Chinese character two, so three elements have a length of
    // 4.
    EXPECT_EQ(units[0]->GetLength() + units[1]->GetLength() + units[2]->GetLength(), 4);
}

TEST_F(RichDocumentTest, LayoutWrapsCentresAndMeasuresAlike) {
    struct Case {
        const char* name;
        int width;
        std::vector<HUD_SIZE> sizes;
        std::vector<HUD_POSITION> positions;
        HUD_SIZE size;
    };
    // In "wrap" two items end at 80 and a third would end at 120, past 100, so it opens a line at
    // y 20. In "vertical centring" the line is 20 high, so the item of 12 drops by (20 - 12) / 2 =
    // 4 and the one of 13 by 3, rounded down. With width 0 each item gets its own line, 12 + 20 =
    // 32 high. An item of 120 stays on the empty first line instead of leaving a blank one above
    // it.
    const Case cases[] = {
        {"wrap", 100, {{40, 20}, {40, 20}, {40, 20}}, {{0, 0}, {40, 0}, {0, 20}}, {80, 40}},
        {"ends exactly at the width", 80, {{40, 20}, {40, 20}}, {{0, 0}, {40, 0}}, {80, 20}},
        {"vertical centring", 100, {{10, 12}, {10, 20}, {10, 13}}, {{0, 4}, {10, 0}, {20, 3}}, {30, 20}},
        {"width 0", 0, {{10, 12}, {10, 20}}, {{0, 0}, {0, 12}}, {10, 32}},
        {"over-wide item closes an empty line", 100, {{120, 10}, {10, 10}}, {{0, 0}, {0, 10}}, {120, 20}},
    };
    for (const Case& c : cases) {
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, c.width, 0));
        RichParagraph* p = SizedParagraph(doc, c.sizes);
        p->Layout();
        EXPECT_EQ(Positions(*p), c.positions) << c.name;
        EXPECT_EQ(p->GetSize(), c.size) << c.name;
        // Measure has to give the size that Layout arrived at, since both must break the lines at
        // the same places.
        EXPECT_EQ(p->Measure(c.width), c.size) << c.name;
        // The element sizes were set by hand after reading, so the document's total is brought up
        // to date before it is compared with the measured one.
        doc.UpdateContentSize();
        EXPECT_EQ(doc.MeasureAtWidth(c.width), doc.GetContentSize()) << c.name;
    }
    RichDocument empty(nullptr, 1, HUD_RECT(0, 0, 100, 0));
    ASSERT_EQ(empty.AppendMarkup(Doc("<Paragraph></Paragraph>")), 1);
    // A paragraph without elements is kept and takes no room.
    EXPECT_EQ(empty.GetParagraphs()[0]->GetSize(), HUD_SIZE(0, 0));
}

// No line starts with a closing mark or a colon: the character before it goes along to the next line
// (unless it is the line's only one); no line ends with an opening mark: it goes along with the character
// after it. Measure breaks the lines alike.
TEST_F(RichDocumentTest, MarksGoToTheNextLineWithTheCharacterTheyBelongTo) {
    struct Case {
        const char* text;
        int width;
        std::vector<HUD_POSITION> positions;
        HUD_SIZE size;
    };
    const Case cases[] = {
        {"甲乙丙：丁", 35, {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {20, 10}}, {30, 20}},
        {"甲乙丙。", 35, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, {20, 20}},
        {"甲乙丙丁", 35, {{0, 0}, {10, 0}, {20, 0}, {0, 10}}, {30, 20}},
        {"甲：", 15, {{0, 0}, {0, 10}}, {10, 20}}, // a line of one character keeps it
        {"甲乙[丙", 35, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, {20, 20}},
        {"甲乙（丙）", 35, {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {20, 10}}, {30, 20}},
    };
    for (const Case& c : cases) {
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, c.width, 0));
        ASSERT_EQ(doc.AppendMarkup(Doc(std::string("<Paragraph><String>") + c.text + "</String></Paragraph>")), 1);
        RichParagraph* p = doc.GetParagraphs().back();
        // A wrong number of elements would make the list of positions meaningless, so the test
        // stops here instead of comparing them.
        ASSERT_EQ(p->GetElements().size(), c.positions.size()) << c.text;
        // Overrides the sizes that reading gave, so that marks and letters are equally wide
        // whatever the font.
        for (RichElement* e : p->GetElements()) e->SetSize(HUD_SIZE(10, 10));
        p->Layout();
        EXPECT_EQ(Positions(*p), c.positions) << c.text;
        EXPECT_EQ(p->GetSize(), c.size) << c.text;
        EXPECT_EQ(p->Measure(c.width), c.size) << c.text;
    }
}

// A corner room of 30 x 25 in a 100-wide document: lines that start beside it end short of it, the
// others take the whole width; the room carries over to the next paragraph by what is left of its height.
TEST_F(RichDocumentTest, TheCornerRoomShortensOnlyTheLinesBesideIt) {
    struct Case {
        const char* name;
        std::vector<HUD_SIZE> sizes;
        std::vector<HUD_POSITION> positions;
        HUD_SIZE size;
    };
    // Lines that start above y 25 have 100 - 30 = 70 to use. In the first case 40 + 40 does not
    // fit, so each item gets its own line. In the second the next line starts at 30, already below
    // the room, and takes two items. In the third the item of 80 cannot sit beside the room at
    // all, so it starts at y 25, where 80 + 10 fits the full width.
    const Case cases[] = {
        {"lines beside the room wrap short", {{40, 20}, {40, 20}, {40, 20}}, {{0, 0}, {0, 20}, {0, 40}}, {40, 60}},
        {"lines below it take the width",
         {{40, 30}, {40, 30}, {40, 30}, {40, 30}},
         {{0, 0}, {0, 30}, {40, 30}, {0, 60}},
         {80, 90}},
        {"too wide to sit beside it starts below it", {{80, 10}, {10, 10}}, {{0, 25}, {80, 25}}, {90, 35}},
    };
    for (const Case& c : cases) {
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 100, 0));
        RichParagraph* p = SizedParagraph(doc, c.sizes);
        // No Layout call follows: setting the room lays the paragraphs out again, and the
        // positions below show it.
        doc.SetCornerRoom(HUD_SIZE(30, 25));
        EXPECT_EQ(Positions(*p), c.positions) << c.name;
        EXPECT_EQ(p->GetSize(), c.size) << c.name;
        EXPECT_EQ(doc.GetContentSize().height, c.size.height) << c.name;
    }

    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 100, 0));
    RichParagraph* first = SizedParagraph(doc, {{60, 15}, {30, 15}});
    RichParagraph* second = SizedParagraph(doc, {{60, 15}, {30, 15}});
    RichParagraph* third = SizedParagraph(doc, {{60, 15}, {30, 15}});
    doc.Relayout();
    // Beside the room 60 + 30 does not fit into 70, so the first paragraph takes two lines and is
    // 30 high. That leaves 10 of the room's 40 to the second, whose first line is still shortened;
    // its second line starts at 15, but the last item is all that is left for it. The third starts
    // at 60 with the full width and needs one line, so the total is 30 + 30 + 15 = 75.
    doc.SetCornerRoom(HUD_SIZE(30, 40));
    EXPECT_EQ(Positions(*first), (std::vector<HUD_POSITION>{{0, 0}, {0, 15}}));
    EXPECT_EQ(Positions(*second), (std::vector<HUD_POSITION>{{0, 0}, {0, 15}})); // starts at 30, beside it
    EXPECT_EQ(Positions(*third), (std::vector<HUD_POSITION>{{0, 0}, {60, 0}}));  // starts at 60, below it
    EXPECT_EQ(doc.GetContentSize().height, 75);
    // A narrower window keeps the room; no room gives the old layout back.
    doc.SetSize(HUD_SIZE(90, 75));
    // At a width of 90 the third paragraph's 60 + 30 ends exactly at the edge and stays on one
    // line. Beside the room 60 remain, just enough for the first item of the others.
    EXPECT_EQ(Positions(*third), (std::vector<HUD_POSITION>{{0, 0}, {60, 0}}));
    EXPECT_EQ(Positions(*first), (std::vector<HUD_POSITION>{{0, 0}, {0, 15}}));
    // An empty size takes the room away and lays out again: three paragraphs of one line each, 3 x
    // 15 = 45.
    doc.SetCornerRoom(HUD_SIZE());
    EXPECT_EQ(Positions(*first), (std::vector<HUD_POSITION>{{0, 0}, {60, 0}}));
    EXPECT_EQ(doc.GetContentSize().height, 45);
}

TEST_F(RichDocumentTest, WrappedLinkPlacesEachPartAndSitsBehindItsLast) {
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 100, 0));
    ASSERT_EQ(doc.AppendMarkup(Doc("<Paragraph><String>ab</String><Link id=\"5\">cdef</Link></Paragraph>")), 1);
    RichParagraph* p = doc.GetParagraphs()[0];
    // The link counts as one element, and its four letters are its parts, not elements of the
    // paragraph.
    ASSERT_EQ(p->GetElements().size(), 3u);
    RichElement* link = p->GetElements()[2];
    ASSERT_EQ(link->GetPartCount(), 4);
    for (int i = 0; i < 2; ++i) p->GetElements()[i]->SetSize(HUD_SIZE(30, 10));
    for (int i = 0; i < 4; ++i) link->GetPart(i)->SetSize(HUD_SIZE(30, 10));
    // The parts flow like plain characters: "a", "b" and "c" take 0 to 90, "d" would end at 120
    // and opens the second line, and "f" ends at 90 there. The link itself, without a size of its
    // own, is placed at that end.
    p->Layout();
    EXPECT_EQ(link->GetPart(0)->GetPos(), HUD_POSITION(60, 0));
    EXPECT_EQ(link->GetPart(1)->GetPos(), HUD_POSITION(0, 10));
    EXPECT_EQ(link->GetPart(3)->GetPos(), HUD_POSITION(60, 10));
    EXPECT_EQ(link->GetPos(), HUD_POSITION(90, 10));
    EXPECT_EQ(link->GetSize(), HUD_SIZE(0, 0));
    EXPECT_EQ(p->Measure(100), p->GetSize());
    HUD_POSITION local;
    // The hit on a part is reported as the link, and the index of the part has to be asked for
    // afterwards. The local point is relative to the part, not to the link: (65, 15) less (60, 10)
    // is (5, 5).
    EXPECT_EQ(p->ElementAt(HUD_POSITION(65, 15), local), link);
    EXPECT_EQ(p->GetHitPartIndex(), 3);
    EXPECT_EQ(local, HUD_POSITION(5, 5));
}

TEST_F(RichDocumentTest, ParagraphLimitsAndClearKeepTheContentSize) {
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 300, 0));
    doc.SetMaxParagraphs(2);
    for (const char* text : {"one", "two", "three"})
        doc.AppendMarkup(Doc(std::string("<Paragraph><String>") + text + "</String></Paragraph>"));
    // The third paragraph pushes out the oldest, "one". The element counts tell which ones are
    // left, one element for each letter.
    ASSERT_EQ(doc.GetParagraphs().size(), 2u);
    EXPECT_EQ(doc.GetParagraphs()[0]->GetElements().size(), 3u); // "two"
    EXPECT_EQ(doc.GetParagraphs()[1]->GetElements().size(), 5u); // "three"

    RichDocument four(nullptr, 1, HUD_RECT(0, 0, 300, 0));
    four.AppendMarkup(
        Doc("<Paragraph><String>a</String></Paragraph><Paragraph><String>bb</String></Paragraph>"
            "<Paragraph><String>ccc</String></Paragraph><Paragraph><String>dddd</String></Paragraph>"));
    const HUD_SIZE before = four.GetContentSize();
    // A limit equal to the number of paragraphs drops nothing.
    four.SetMaxParagraphs(4);
    EXPECT_EQ(four.GetParagraphs().size(), 4u);
    four.SetMaxParagraphs(1);
    ASSERT_EQ(four.GetParagraphs().size(), 1u);
    EXPECT_EQ(four.GetParagraphs()[0]->GetElements().size(), 4u);
    // Lowering the limit and clearing leave the content size as it was, so a caller who needs the
    // new size has to call Relayout, as is done at the end.
    EXPECT_EQ(four.GetContentSize(), before); // not recomputed here
    four.Clear();
    EXPECT_TRUE(four.GetParagraphs().empty());
    EXPECT_EQ(four.GetContentSize(), before);
    four.Relayout();
    EXPECT_EQ(four.GetContentSize(), HUD_SIZE(0, 0));
}

TEST_F(RichDocumentTest, ClickThroughTypesLetPlainTextPassAndLinksTakeTheMouse) {
    RichDocument* doc = new RichDocument(nullptr, 3, HUD_RECT(50, 60, 200, 100));
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph><String>ab</String><Link id=\"1\">cd</Link></Paragraph>")), 1);
    RichParagraph* p = doc->GetParagraphs()[0];
    // With letters 10 wide, "ab" covers 0 to 20 and the link 20 to 40 in the document, which
    // stands at (50, 60) in its parent.
    p->GetElements()[0]->SetSize(HUD_SIZE(10, 10));
    p->GetElements()[1]->SetSize(HUD_SIZE(10, 10));
    p->GetElements()[2]->GetPart(0)->SetSize(HUD_SIZE(10, 10));
    p->GetElements()[2]->GetPart(1)->SetSize(HUD_SIZE(10, 10));
    doc->Relayout();
    // The points are in the parent's coordinates, so (55, 65) is (5, 5) in the document, on the
    // "a". The same point is asked again once the types are added and then lets the mouse pass.
    EXPECT_TRUE(doc->HitTest(HUD_POSITION(55, 65))); // no click-through types: the window test
    for (int type : {1, 3, 8, 9}) doc->AddClickThroughType(type);
    EXPECT_FALSE(doc->HitTest(HUD_POSITION(55, 65)));  // plain text, parent coordinates
    EXPECT_TRUE(doc->HitTest(HUD_POSITION(75, 65)));   // the link's first character
    EXPECT_FALSE(doc->HitTest(HUD_POSITION(150, 65))); // no element
    EXPECT_FALSE(doc->HitTest(HUD_POSITION(25, 15)));  // outside the window
    delete doc;
}

namespace {

using Submissions = std::vector<RecordingDrawPrim::Submission>;

// The order of the submissions counts, and the vertices are compared byte by byte without a
// tolerance, so the smallest difference in a coordinate or colour fails.
bool SameSubmissions(const Submissions& a, const Submissions& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        // The vertex counts must be found equal before the memory comparison below, which reads as
        // many vertices from the second list as the first one holds.
        if (x.kind != y.kind || x.count != y.count || x.texture != y.texture || x.effect != y.effect ||
            x.verts.size() != y.verts.size())
            return false;
        if (!x.verts.empty() && std::memcmp(x.verts.data(), y.verts.data(), x.verts.size() * sizeof x.verts[0]) != 0)
            return false;
    }
    return true;
}

// What the engine gets for the document drawn alone, its whole area in the clip.
Submissions DrawnWhole(RecordingDrawPrim& prim, RichDocument& doc) {
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // Pushes out whatever was still waiting in the renderer before the record is emptied, so that
    // earlier drawing does not end up in it. The second flush brings the document's own last batch
    // into the record.
    renderer.Flush();
    prim.submissions.clear();
    // Both sides of a comparison have to start from the same depth.
    renderer.SetDepth(1.0f);
    CHUDDrawContext context;
    context.clip = HUD_RECT(0, 0, 1024, 768);
    doc.Draw(context);
    renderer.Flush();
    return prim.submissions;
}

} // namespace

// A paragraph drawn again hands over what it drew the last time, moved as far as it moved: after every kind
// of change the engine gets what a document given the same changes and drawn afresh there gives it.
TEST_F(RichDocumentTest, ParagraphsDrawnAgainElsewhereSubmitWhatFreshOnesDo) {
    RecordingDrawPrim prim;
    CHUDManager_Instance().AttachDrawPrim(&prim);
    const std::string markup =
        Doc("<Paragraph><Image id=\"2188\"/><String color=\"0xffffcc00\">[世界]</String><Link id=\"n\">云中客</Link>"
            "<String>：组队刷副本，来人 line 12</String></Paragraph>"
            "<Paragraph><String fontstyle=\"1008\">第二段 second</String></Paragraph>"
            "<Paragraph><String>第三段，稍长一些的文字会换到下一行去 wrapped</String></Paragraph>");
    const HUD_RECT wide(0, 0, 1024, 768);
    struct Step {
        const char* name;
        std::function<void(RichDocument&)> change; // applied to the kept document and to every fresh one after
        int scroll;
        HUD_RECT clip;
    };
    // The paragraph is the first one, so with the offset at zero an element's position in it is
    // also its position in the document. The offset set here does not last: draw sets its own
    // before it draws.
    const auto hoverLink = [](RichDocument& doc) {
        doc.SetClientOffset(HUD_POSITION(0, 0));
        for (RichElement* element : doc.GetParagraphs()[0]->GetElements())
            if (element->GetTypeId() == RichElement::kLink) {
                CHUDMouseMsg move;
                move.point = element->GetPart(0)->GetPos() + HUD_POSITION(2, 2);
                doc.OnMouseMove(move);
            }
    };
    // The order matters, as changes add up from step to step. A step without a change draws the
    // same content with another scroll or clip, or with both as they were, which is where handing
    // over the earlier drawing is put to the test.
    const std::vector<Step> steps = {
        {"first draw", nullptr, 0, wide},
        {"again in place", nullptr, 0, wide},
        {"scrolled by a line", nullptr, 14, wide},
        {"scrolled back down", nullptr, 3, wide},
        {"document moved", [](RichDocument& doc) { doc.SetPos(HUD_POSITION(57, 31)); }, 3, wide},
        {"link hovered", hoverLink, 3, wide},
        {"link hovered, scrolled", nullptr, 9, wide},
        {"cut by the clip", nullptr, 9, HUD_RECT(60, 30, 120, 40)},
        {"inside the clip again", nullptr, 0, wide},
        {"translucent", [](RichDocument& doc) { doc.SetAlpha(0x80); }, 0, wide},
        {"translucent, scrolled", nullptr, 20, wide},
        {"a paragraph more", [&markup](RichDocument& doc) { doc.AppendMarkup(markup); }, 20, wide},
        {"narrower", [](RichDocument& doc) { doc.SetSize(HUD_SIZE(150, 300)); }, 20, wide},
        {"fonts' glyph pages dropped", [](RichDocument&) { CHUDTextBlock::ForgetKeptGeometry(); }, 25, wide},
    };
    const auto draw = [&prim](RichDocument& doc, int scroll, const HUD_RECT& clip) {
        CHUDRenderer& renderer = CHUDRenderer_Instance();
        renderer.Flush();
        prim.submissions.clear();
        renderer.SetDepth(1.0f);
        // Scrolling down moves the content up, hence the minus sign: a scroll of 14 gives an
        // offset of -14.
        doc.SetClientOffset(HUD_POSITION(0, -scroll));
        CHUDDrawContext context;
        context.clip = clip;
        doc.Draw(context);
        renderer.Flush();
        return prim.submissions;
    };
    RichDocument kept(nullptr, 1, HUD_RECT(20, 20, 260, 300));
    ASSERT_EQ(kept.AppendMarkup(markup), 1);
    std::vector<std::function<void(RichDocument&)>> changes;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.change) {
            step.change(kept);
            // Keeps the change so that later fresh documents get all of them in the same order.
            // They go through them without being drawn in between, unlike the kept document.
            changes.push_back(step.change);
        }
        const Submissions again = draw(kept, step.scroll, step.clip);
        RichDocument fresh(nullptr, 1, HUD_RECT(20, 20, 260, 300));
        ASSERT_EQ(fresh.AppendMarkup(markup), 1);
        for (const auto& change : changes) change(fresh);
        const Submissions afresh = draw(fresh, step.scroll, step.clip);
        // Two empty records would compare as equal, so the fresh one must have drawn something for
        // the comparison to mean anything.
        EXPECT_FALSE(afresh.empty());
        EXPECT_TRUE(SameSubmissions(again, afresh));
    }
    // The recorder goes out of scope with this test, so the manager must not keep pointing to it.
    CHUDManager_Instance().AttachDrawPrim(nullptr);
}


// A document at its most paragraphs reads each new one into the place of the oldest it drops (its character
// elements used again): after each line it shows what a document made anew with only the lines it keeps
// shows, in elements, places, colours and what the engine gets, whatever the dropped line was left with
// (a hovered link, a press, a colour set on a character).
TEST_F(RichDocumentTest, AParagraphReadIntoTheOldestOnesPlaceShowsWhatAFreshOneShows) {
    RecordingDrawPrim prim;
    CHUDManager_Instance().AttachDrawPrim(&prim);
    // Neighbouring lines differ in element kinds, fonts and length, so that a place is taken over
    // by a line unlike the one before it. The fifth line is refused, so it must leave the three
    // shown lines alone.
    const std::vector<std::string> lines = {
        "<Paragraph><Image id=\"2188\"/><String color=\"0xffffcc00\">[世界]</String><Link id=\"n\">云中客</Link>"
        "<String>：组队刷副本 line 1</String></Paragraph>",
        "<Paragraph><String fontstyle=\"1008\">第二段 second, in another font</String></Paragraph>",
        "<Paragraph><String>第三段，稍长一些的文字会换到下一行去 wrapped and wrapped again</String></Paragraph>",
        "<Paragraph><String blankchar=\"3\"></String><String color=\"0xff00ff00\">x</String></Paragraph>",
        "<Paragraph><Link>no id: the line is refused and nothing is dropped</Link></Paragraph>",
        "<Paragraph><Link id=\"m\">链接</Link><String>短</String></Paragraph>",
        "<Paragraph><String>a</String></Paragraph>",
        "<Paragraph><Image id=\"2188\"/><String>最后一行 the last line, longer than the one it replaces</String>"
        "</Paragraph>",
    };
    const auto draw = [&prim](RichDocument& doc) { return DrawnWhole(prim, doc); };
    RichDocument kept(nullptr, 1, HUD_RECT(20, 20, 200, 300));
    kept.SetMaxParagraphs(3);
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // What the oldest line is left with before it goes: a hovered and pressed link, a coloured character.
        const bool accepted = line.find("no id") == std::string::npos;
        // Null unless the coming line will push the oldest one out. A paragraph that stays must
        // not be touched, or it would rightly differ from the fresh one below.
        RichParagraph* oldest = kept.GetParagraphs().size() == 3 && accepted ? kept.GetParagraphs().front() : nullptr;
        if (oldest) {
            for (RichElement* element : oldest->GetElements()) {
                if (element->GetTypeId() == RichElement::kChar)
                    static_cast<RichCharElement*>(element)->SetColor(0xff123456);
                if (element->GetTypeId() != RichElement::kLink) continue;
                CHUDMouseMsg msg;
                // The point goes straight to the paragraph, so the element's position serves
                // without adding the paragraph's own place.
                msg.point = element->GetPart(0)->GetPos() + HUD_POSITION(1, 1);
                oldest->OnMouseMove(msg);
                oldest->OnLeftButtonDown(msg);
            }
            // Draws the paragraph in its changed state, so that whatever is kept from drawing it
            // holds the wrong colour and the hovered link when its place is taken over.
            draw(kept);
        }
        ASSERT_EQ(kept.AppendMarkup(Doc(line)), 1);
        if (accepted) shown.push_back(line);
        // Keeps the last three accepted lines, the same window that the limit of three gives the
        // kept document. The fresh one therefore needs no limit.
        if (shown.size() > 3) shown.erase(shown.begin());
        RichDocument fresh(nullptr, 1, HUD_RECT(20, 20, 200, 300));
        for (const std::string& s : shown) ASSERT_EQ(fresh.AppendMarkup(Doc(s)), 1);
        ASSERT_EQ(kept.GetParagraphs().size(), fresh.GetParagraphs().size());
        EXPECT_EQ(kept.GetContentSize(), fresh.GetContentSize());
        for (std::size_t p = 0; p < fresh.GetParagraphs().size(); ++p) {
            const RichParagraph& a = *kept.GetParagraphs()[p];
            const RichParagraph& b = *fresh.GetParagraphs()[p];
            ASSERT_EQ(a.GetElements().size(), b.GetElements().size());
            EXPECT_EQ(a.GetSize(), b.GetSize());
            // The hover and the press belonged to the dropped line and must not show up on the new
            // one.
            EXPECT_EQ(a.GetHoveredElement(), nullptr);
            EXPECT_EQ(a.GetInputResult(), b.GetInputResult());
            for (std::size_t e = 0; e < b.GetElements().size(); ++e) {
                const RichElement& x = *a.GetElements()[e];
                const RichElement& y = *b.GetElements()[e];
                EXPECT_EQ(x.GetTypeId(), y.GetTypeId());
                EXPECT_EQ(x.GetText(), y.GetText());
                EXPECT_EQ(x.GetPos(), y.GetPos());
                EXPECT_EQ(x.GetSize(), y.GetSize());
                EXPECT_EQ(x.GetInputResult(), y.GetInputResult());
                // Compared with the paragraph it sits in and not with the fresh one's: an element
                // used again has to point to its present owner.
                EXPECT_EQ(x.GetParagraph(), &a);
                if (x.GetTypeId() == RichElement::kChar) {
                    EXPECT_EQ(static_cast<const RichCharElement&>(x).GetColor(),
                              static_cast<const RichCharElement&>(y).GetColor());
                }
            }
        }
        const Submissions again = draw(kept);
        const Submissions afresh = draw(fresh);
        EXPECT_FALSE(afresh.empty());
        EXPECT_TRUE(SameSubmissions(again, afresh));
    }
    CHUDManager_Instance().AttachDrawPrim(nullptr);
}

namespace {

// Whether two documents hold the same paragraphs: elements, places, sizes, colours, link data.
void ExpectSameParagraphs(const RichDocument& a, const RichDocument& b) {
    // This assertion leaves the helper only, so the caller goes on to compare the drawing even
    // when the counts differ.
    ASSERT_EQ(a.GetParagraphs().size(), b.GetParagraphs().size());
    EXPECT_EQ(a.GetContentSize(), b.GetContentSize());
    const auto same = [](const RichElement& x, const RichElement& y) {
        EXPECT_EQ(x.GetTypeId(), y.GetTypeId());
        EXPECT_EQ(x.GetText(), y.GetText());
        EXPECT_EQ(x.GetMarkup(), y.GetMarkup());
        EXPECT_EQ(x.GetPos(), y.GetPos());
        EXPECT_EQ(x.GetSize(), y.GetSize());
        EXPECT_EQ(x.GetPartCount(), y.GetPartCount());
        // The type check above lets the function run on when it fails, so both types are tested
        // again before the casts.
        if (x.GetTypeId() == RichElement::kChar && y.GetTypeId() == RichElement::kChar) {
            const auto& c = static_cast<const RichCharElement&>(x);
            const auto& d = static_cast<const RichCharElement&>(y);
            EXPECT_EQ(c.GetColor(), d.GetColor());
            EXPECT_EQ(c.GetFormat(), d.GetFormat());
            EXPECT_EQ(c.GetLeftOverhang(), d.GetLeftOverhang());
        }
        if (x.GetTypeId() == RichElement::kLink && y.GetTypeId() == RichElement::kLink) {
            const auto& l = static_cast<const RichLinkElement&>(x);
            const auto& m = static_cast<const RichLinkElement&>(y);
            EXPECT_EQ(l.GetId(), m.GetId());
            EXPECT_EQ(l.GetCustomData(), m.GetCustomData());
            EXPECT_EQ(l.GetColor(), m.GetColor());
            EXPECT_EQ(l.GetFontStyle(), m.GetFontStyle());
        }
    };
    for (std::size_t p = 0; p < a.GetParagraphs().size(); ++p) {
        const RichParagraph& x = *a.GetParagraphs()[p];
        const RichParagraph& y = *b.GetParagraphs()[p];
        EXPECT_EQ(x.GetSize(), y.GetSize());
        EXPECT_EQ(x.GetWidth(), y.GetWidth());
        ASSERT_EQ(x.GetElements().size(), y.GetElements().size());
        for (std::size_t e = 0; e < y.GetElements().size(); ++e) {
            const RichElement& u = *x.GetElements()[e];
            const RichElement& v = *y.GetElements()[e];
            EXPECT_EQ(u.GetParagraph(), &x);
            same(u, v);
            // Stops at the shorter list, since a differing number of parts has been reported by
            // then but does not end the function.
            for (int k = 0; k < u.GetPartCount() && k < v.GetPartCount(); ++k) {
                EXPECT_EQ(u.GetPart(k)->GetParagraph(), &x);
                same(*u.GetPart(k), *v.GetPart(k));
            }
        }
    }
}

} // namespace

// A chat line shown in two views is read once: the second document copies the first one's paragraph (at
// its own width, into its oldest one's place when full) and shows and draws what reading the line shows.
TEST_F(RichDocumentTest, AParagraphCopiedFromAnotherDocumentShowsWhatReadingItShows) {
    RecordingDrawPrim prim;
    CHUDManager_Instance().AttachDrawPrim(&prim);
    const auto draw = [&prim](RichDocument& doc) { return DrawnWhole(prim, doc); };
    struct Line {
        std::string markup;
        bool copied; // false: the second document reads it (an element a copy does not make) or none shows it
    };
    const std::vector<Line> lines = {
        {"<Paragraph><Image id=\"2188\" customdata=\"7\"/><String color=\"0xffffcc00\">[世界]</String>"
         "<Link id=\"n\" customdata=\"3\" color=\"0xff00ccff\">云中客</Link><String>：组队刷副本 line 1</String>"
         "</Paragraph>",
         true},
        {"<Paragraph><String fontstyle=\"1008\">第二段 second, in another font</String></Paragraph>", true},
        {"<Paragraph><String>第三段，稍长一些的文字会换到下一行去 wrapped and wrapped again (J)</String>"
         "<Link id=\"long\">a link long enough to be wrapped itself</Link></Paragraph>",
         true},
        {"<Paragraph><Image id=\"2188\" width=\"9\" height=\"5\"/><String blankchar=\"3\"></String>"
         "<String color=\"0xff00ff00\">x</String></Paragraph>",
         true},
        {"<Paragraph><Timer id=\"4\" second=\"30\">t</Timer><String>a timer is read</String></Paragraph>", false},
        {"<Paragraph><Link>no id: refused by both</Link></Paragraph>", false},
        {"<Paragraph><Link id=\"m\">链接</Link><String>短</String></Paragraph>", true},
    };
    // The first document is 200 wide in both rounds. At 200 the copied layout would also suit the
    // second one, while at 130 the lines have to be broken anew.
    for (const int width : {200, 130}) {
        RichDocument first(nullptr, 1, HUD_RECT(20, 20, 200, 300));
        RichDocument second(nullptr, 2, HUD_RECT(20, 340, width, 300));
        first.SetMaxParagraphs(3);
        second.SetMaxParagraphs(3);
        std::vector<std::string> shown;
        for (const Line& line : lines) {
            SCOPED_TRACE(std::to_string(width) + ": " + line.markup);
            TiXmlDocument read;
            // Both documents take the line from this one parsed markup.
            read.Parse(Doc(line.markup).c_str(), nullptr, TIXML_ENCODING_UTF8);
            ASSERT_FALSE(read.Error());
            const RichParagraph* made = first.AppendLine(read, nullptr);
            const std::size_t before = second.GetParagraphs().size();
            // When the first document refused the line, "made" is null and the second gets nothing
            // to copy. It then has only the markup to go by and refuses the line as well.
            const RichParagraph* copy = second.AppendLine(read, made);
            const bool refused = line.markup.find("no id") != std::string::npos;
            EXPECT_EQ(made == nullptr, refused);
            EXPECT_EQ(copy == nullptr, refused);
            if (copy) {
                // The returned pointer is the paragraph now last in the second document and must
                // name that document as its owner, not the one it was copied from.
                EXPECT_EQ(copy, second.GetParagraphs().back());
                EXPECT_EQ(copy->GetDocument(), &second);
            }
            if (line.copied) {
                // A document that already holds three paragraphs stays at three, as the copy takes
                // the place of the oldest.
                EXPECT_EQ(second.GetParagraphs().size(), std::min<std::size_t>(before + 1, 3));
            }
            if (!refused) shown.push_back(line.markup);
            if (shown.size() > 3) shown.erase(shown.begin());
            // Has the place and the width of the second document, because the submitted vertices
            // are compared exactly.
            RichDocument fresh(nullptr, 2, HUD_RECT(20, 340, width, 300));
            for (const std::string& s : shown) ASSERT_EQ(fresh.AppendMarkup(Doc(s)), 1);
            ExpectSameParagraphs(second, fresh);
            const Submissions copied = draw(second);
            const Submissions afresh = draw(fresh);
            EXPECT_FALSE(afresh.empty());
            EXPECT_TRUE(SameSubmissions(copied, afresh));
        }
    }
    CHUDManager_Instance().AttachDrawPrim(nullptr);
}

// What a copy takes and what it leaves to reading.
TEST_F(RichDocumentTest, OnlyCharactersLinksAndFixedPicturesAreCopied) {
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 300, 200));
    const struct {
        const char* paragraph;
        bool copies;
    } cases[] = {
        {"<Paragraph><String>plain</String><Link id=\"a\">link</Link><Image id=\"2188\"/></Paragraph>", true},
        {"<Paragraph></Paragraph>", true},
        {"<Paragraph><Timer id=\"4\" second=\"30\">t</Timer></Paragraph>", false},
        {"<Paragraph><ChatFace id=\"3\"/></Paragraph>", false},
        {"<Paragraph><FormatString id=\"f\">%d</FormatString></Paragraph>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paragraph);
        ASSERT_EQ(doc.AppendMarkup(Doc(c.paragraph)), 1);
        // The document keeps growing from case to case, so the paragraph just read is the last
        // one.
        const RichParagraph& source = *doc.GetParagraphs().back();
        EXPECT_EQ(RichParagraph::CanCopy(source), c.copies);
        // This paragraph names the document as its own but is not put into its list. It lives on
        // the stack and ends with the loop pass.
        RichParagraph copy(&doc);
        copy.SetWidth(300);
        // The empty paragraph copies with a result of 1 and no elements, so success shows in the
        // result and not in the number of elements. A refused copy gives 0 and leaves the target
        // empty.
        EXPECT_EQ(copy.CopyFrom(source), c.copies ? 1 : 0);
        EXPECT_EQ(copy.GetElements().size(), c.copies ? source.GetElements().size() : 0u);
        // Copying a paragraph onto itself is turned down, even when its elements are of kinds that
        // can be copied.
        EXPECT_EQ(copy.CopyFrom(copy), 0);
    }
}
