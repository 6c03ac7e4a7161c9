/*
 * Sends mouse input through the HUD's global entry points and checks which link, item and
 * paragraph events a rich label raises, and with what data. Labels sit at a known place on a
 * dialog, and element sizes are overwritten before a relayout, so each screen point maps to a
 * known character. Other tests load documents directly to check item links, timers that follow the
 * engine clock, and tooltip sizing. Key state and time come from the shared fixture, as Ctrl,
 * Shift and the passing of time are set there and not sent as messages.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/richtext/HUDRichLabelTimer.h"
#include "RichTextFixture.h"
#include "datalayer/TrumpRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "game/richtext/GuiIntPairEvent.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/HUDRichLabelReader.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDLayoutProps.h"
#include "hudlib/HUDRenderer.h"
#include "shell/LinkCursorFlag.h"

namespace {

// Keeps copies of the event fields, so the checks can run after the handlers have returned. Both
// the string and the record handler write value, so a test should look at ids first to know which
// event it belongs to.
struct Seen {
    std::vector<int> ids;
    std::string text;
    int value = 0;
    int first = 0, second = 0;
    std::vector<std::uint8_t> record;
    void OnString(GuiStringEvent* e) {
        ids.push_back(e->eventId);
        text = e->text;
        value = e->value;
    }
    void OnPair(GuiIntPairEvent* e) {
        ids.push_back(e->eventId);
        first = e->first;
        second = e->second;
    }
    void OnRecord(GuiRecordEvent* e) {
        ids.push_back(e->eventId);
        value = e->value;
        record.assign(e->record.begin(), e->record.end());
    }
};

class RichEventsTest : public RichTextFixture {
protected:
    // A dialog at (100, 100) on the world screen holding a rich label at (10, 30), 50 x 100, made by the
    // layout reader.
    RichDocument* Label() {
        // The label's top left corner ends up at screen point (110, 130), so a mouse position of
        // (111, 131) is one pixel inside its first element. The checks are EXPECTs because this
        // function returns a value.
        CHUDDesktop* screen = AddScreen();
        CHUDInput_Instance().SetActiveScreen(2);
        auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(100, 100, 300, 200));
        EXPECT_EQ(screen->AddDialog(dialog), 1);
        CHUDLayoutProps props;
        props.parent = dialog;
        props.id = 40;
        props.name = "RichLabel";
        props.rect = HUD_RECT(10, 30, 50, 100);
        HUDRichLabelReader reader;
        auto* doc = static_cast<RichDocument*>(reader.Create(props));
        EXPECT_EQ(doc->GetWindowName(), "RichLabel");
        EXPECT_EQ(doc->GetTypeID(), RichDocument::kTypeId);
        return doc;
    }
    std::string ItemMarkup(int kind, const void* record) {
        std::string item;
        EXPECT_EQ(RichMarkup_Item(item, 0, kind, record), 1);
        return item;
    }
};

} // namespace

// Two parts of 20 fit the label's width of 50 and a third would need 60, so the link "abcd" breaks
// into "ab" and "cd". Clicks and hovering must treat both lines as one link.
TEST_F(RichEventsTest, LinkAndParagraphEventsThroughTheHudEntries) {
    RichDocument* doc = Label();
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph><Link id=\"77\" customdata=\"5\">abcd</Link></Paragraph>"
                                    "<Paragraph><String>xy</String></Paragraph>")),
              1);
    RichElement* link = doc->GetParagraphs()[0]->GetElements()[0];
    // Fixed sizes replace the ones measured from the font, and they take effect on positions
    // through the Relayout call that follows.
    for (int i = 0; i < 4; ++i) link->GetPart(i)->SetSize(HUD_SIZE(20, 10));
    doc->GetParagraphs()[1]->GetElements()[0]->SetSize(HUD_SIZE(10, 10));
    doc->GetParagraphs()[1]->GetElements()[1]->SetSize(HUD_SIZE(10, 20));
    doc->Relayout();
    ASSERT_EQ(link->GetPart(2)->GetPos(), HUD_POSITION(0, 10)); // the link wraps onto a second line

    Seen seen;
    std::vector<std::string> script;
    doc->SetScriptThread(std::make_unique<RecordingScriptThread>(&script));
    // Each id is bound to a native handler and to a script function, so one click has to reach
    // both. 1007 is bound as well, so that it would show up in the list if it fired by mistake.
    for (int id : {1006, 1007, 1008, 1009}) {
        doc->BindNativeEvent(&seen, id, &Seen::OnString);
        doc->BindScriptEvent(doc, id, "OnLink" + std::to_string(id));
    }
    doc->BindNativeEvent(&seen, 1010, &Seen::OnPair);
    doc->BindScriptEvent(doc, 1010, "OnParagraph");

    const auto formats = [&] {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<RichCharElement*>(link->GetPart(i))->GetFormat());
        return out;
    };
    // In label coordinates this is (35, 15): the second line starts at 10 and its second part
    // spans 20 to 40. The hover underlines all four parts, not just the one under the pointer, and
    // requests the link cursor.
    EXPECT_EQ(HUDOnMouseMove(145, 145), 1); // the fourth character, on the second line
    EXPECT_EQ(formats(), std::vector<std::uint32_t>(4, RichCharElement::kUnderlineFormat));
    EXPECT_EQ(g_hudCursorRequest, 1);
    HUDOnMouseMove(111, 131);
    EXPECT_EQ(formats(), std::vector<std::uint32_t>(4, RichCharElement::kUnderlineFormat));
    // This is (5, 21) in the label, just below the link's two lines of 10. Leaving the link puts
    // all four parts back to the plain format.
    HUDOnMouseMove(115, 151); // the second paragraph's empty space
    EXPECT_EQ(formats(), std::vector<std::uint32_t>(4, RichCharElement::kPlainFormat));

    // A click needs the press and the release on the same link. The event carries the link's id as
    // text, "77", and its customdata as the number 5.
    HUDOnLeftButtonDown(111, 131);
    HUDOnLeftButtonUp(111, 131);
    EXPECT_EQ(seen.ids, std::vector<int>{1006});
    EXPECT_EQ(seen.text, "77");
    EXPECT_EQ(seen.value, 5);
    EXPECT_EQ(script, std::vector<std::string>{"OnLink1006"});

    seen.ids.clear();
    // With Shift held, the same click raises 1009 in place of 1006.
    Hold(16, true);
    HUDOnLeftButtonDown(111, 131);
    HUDOnLeftButtonUp(111, 131);
    Hold(16, false);
    EXPECT_EQ(seen.ids, std::vector<int>{1009});

    seen.ids.clear();
    // This point is on the link's second line, so the right click also shows that the wrapped part
    // still belongs to the link.
    HUDOnRightButtonDown(131, 141);
    HUDOnRightButtonUp(131, 141);
    EXPECT_EQ(seen.ids, std::vector<int>{1008});

    seen.ids.clear();
    HUDOnLeftButtonDblClk(115, 151);
    EXPECT_EQ(seen.ids, std::vector<int>{1010});
    EXPECT_EQ(seen.first, 0);
    EXPECT_EQ(seen.second, 1); // the second paragraph
    seen.ids.clear();
    // The point is 70 down, inside the label's height of 100 but under the text, and no paragraph
    // event fires there.
    HUDOnLeftButtonDblClk(115, 200); // below the last paragraph
    EXPECT_TRUE(seen.ids.empty());
    EXPECT_EQ(script.back(), "OnParagraph");
}

// Runs each record kind through markup, document and link, and expects the same bytes and the same
// markup back. Name and colour are not in the compared markup text by hand; the link has to work
// them out from the record.
TEST_F(RichEventsTest, ItemLinksRoundTripWithNameAndQualityColour) {
    std::vector<std::uint8_t> item(236, 0);
    const std::int32_t sword = 10001;
    std::memcpy(item.data(), &sword, 4);
    std::vector<std::uint8_t> trumpItem(368, 0);
    const std::int32_t talisman = 30001;
    std::memcpy(trumpItem.data(), &talisman, 4);
    TrumpRecord trump;
    for (auto& a : trump.aptitudes) a = 2000; // grade 7: style 1243
    const TrumpRecord::Bytes bytes = trump.ToBytes();
    // The trump data follows directly after the 236 bytes of the item part.
    std::memcpy(trumpItem.data() + 236, bytes.data(), bytes.size());

    for (int kind = 1; kind <= 6; ++kind) {
        std::vector<std::uint8_t> record(ItemLinkData::RecordSize(kind), 0);
        // The item id sits at a different offset in some kinds: 240 for kind 4, 44 for kind 5, and
        // the start for the rest. A new kind needs its own offset here.
        const std::size_t at = kind == 4 ? 240 : (kind == 5 ? 44 : 0);
        std::memcpy(record.data() + at, &sword, 4);
        // Replaces the whole record, including the id just written, because this kind takes its
        // name and colour from the talisman.
        if (kind == 3) record = trumpItem;
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 300, 0));
        ASSERT_EQ(doc.AppendMarkup(Doc("<Paragraph>" + ItemMarkup(kind, record.data()) + "</Paragraph>")), 1);
        ASSERT_EQ(doc.GetParagraphs().size(), 1u) << kind;
        auto* link = static_cast<RichItemLink*>(doc.GetParagraphs()[0]->GetElements()[0]);
        EXPECT_EQ(link->GetKind(), kind);
        EXPECT_EQ(link->GetText(), kind == 3 ? L"[Talisman]" : L"[青锋剑]");
        EXPECT_EQ(link->GetColor(), kind == 3 ? 0xFFA335EEu : 0xFF1EFF00u) << kind;
        // There is one part for each character, brackets included, so "[青锋剑]" has five.
        EXPECT_EQ(link->GetPartCount(), static_cast<int>(link->GetText().size()));
        EXPECT_EQ(std::memcmp(link->GetRecord(), record.data(), record.size()), 0);
        std::string markup = ItemMarkup(kind, record.data());
        EXPECT_EQ(link->GetMarkup(), markup);
    }

    const std::string good = ItemMarkup(1, item.data());
    std::string changed = good;
    // The searched text is eight characters long, so this picks the third character of the encoded
    // data. Swapping it for "A", or for "B" if it already is "A", guarantees a real change.
    const std::size_t at = changed.find("data = \"") + 10;
    changed[at] = changed[at] == 'A' ? 'B' : 'A';
    // Writing markup for an unknown id succeeds, as ItemMarkup itself checks; the id is rejected
    // when the document is loaded.
    std::vector<std::uint8_t> unknown(4, 0);
    const std::int32_t none = 99999;
    std::memcpy(unknown.data(), &none, 4);
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 300, 0));
    ASSERT_EQ(doc.AppendMarkup(Doc("<Paragraph><String>kept</String></Paragraph>"
                                   "<Paragraph>" +
                                   good + changed +
                                   "</Paragraph>"
                                   "<Paragraph>" +
                                   ItemMarkup(2, unknown.data()) +
                                   "</Paragraph>"
                                   "<Paragraph>" +
                                   good + "</Paragraph>")),
              1);
    // Of the four paragraphs two remain, the plain text and one that starts with an item link,
    // while the call as a whole still reports 1.
    ASSERT_EQ(doc.GetParagraphs().size(), 2u);
    EXPECT_EQ(doc.GetParagraphs()[1]->GetElements()[0]->GetTypeId(), RichElement::kItem);
}

TEST_F(RichEventsTest, CtrlClickOnAnItemLinkFiresOnly1013WithTheRecord) {
    RichDocument* doc = Label();
    std::vector<std::uint8_t> item(236, 0);
    const std::int32_t sword = 10001;
    std::memcpy(item.data(), &sword, 4);
    // A marker well past the id, so that the check at the same offset shows the record itself
    // arrives and not just its first field.
    item[100] = 0x5A;
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph>" + ItemMarkup(1, item.data()) + "</Paragraph>")), 1);
    RichElement* link = doc->GetParagraphs()[0]->GetElements()[0];
    for (int i = 0; i < link->GetPartCount(); ++i) link->GetPart(i)->SetSize(HUD_SIZE(10, 10));
    doc->Relayout();
    Seen seen;
    for (int id : {1012, 1013, 1014}) doc->BindNativeEvent(&seen, id, &Seen::OnRecord);

    Hold(17, true);
    HUDOnLeftButtonDown(111, 131);
    HUDOnLeftButtonUp(111, 131);
    Hold(17, false);
    EXPECT_EQ(seen.ids, std::vector<int>{1013});
    EXPECT_EQ(seen.value, 1);
    // The event's record has a fixed size larger than the 236 bytes of this kind, so a handler has
    // to use the kind in value to know how much of it counts.
    ASSERT_EQ(seen.record.size(), 1344u);
    EXPECT_EQ(seen.record[100], 0x5A);

    seen.ids.clear();
    HUDOnMouseMove(111, 131);
    EXPECT_EQ(g_hudCursorRequest, 1);
    HUDOnLeftButtonDown(111, 131);
    // Coming back and releasing on the link is not enough once the pointer has left it, so no
    // event fires.
    HUDOnMouseMove(111, 190); // leaves the link: the press is forgotten
    HUDOnLeftButtonUp(111, 131);
    EXPECT_TRUE(seen.ids.empty());
    HUDOnRightButtonDown(111, 131);
    HUDOnRightButtonUp(111, 131);
    EXPECT_EQ(seen.ids, std::vector<int>{1014});
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. By default two units are shown, a precision of
// 3 adds the seconds, and a timer that starts at zero shows its timeout text at once.
TEST_F(RichEventsTest, TimersFollowTheEngineClock) {
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 400, 0));
    ASSERT_EQ(doc.AppendMarkup(Doc("<Paragraph><Timer id=\"3\" second=\"3725\">left %s</Timer>"
                                   "<Timer id=\"4\" second=\"3725\" timeprecision=\"3\">%s</Timer>"
                                   "<Timer id=\"5\" second=\"0\" timeouttext=\"done\">%s</Timer></Paragraph>")),
              1);
    const auto& e = doc.GetParagraphs()[0]->GetElements();
    ASSERT_EQ(e.size(), 3u);
    auto* two = static_cast<HUDRichLabelTimer*>(e[0]);
    auto* three = static_cast<HUDRichLabelTimer*>(e[1]);
    auto* zero = static_cast<HUDRichLabelTimer*>(e[2]);
    EXPECT_EQ(two->GetTimerId(), 3);
    EXPECT_EQ(two->GetText(), L"left 1小时2分");
    EXPECT_EQ(three->TextFor(three->GetRemaining()), L"1小时2分5秒");
    EXPECT_EQ(zero->GetText(), L"done");
    const HUD_SIZE before = two->GetSize();
    // Whole seconds are taken off as they pass, as a timer label counts: the given figure stands for the
    // first second.
    const HUD_RECT screen(0, 0, 1024, 768);
    // After 0.6 seconds no whole second has passed and 5 is still shown; 1.0 and 1.9 both take one
    // off. After 3724.5 seconds, 3724 are gone and one is left.
    for (const auto& [passed, shown] : {std::pair{0.6f, L"1小时2分5秒"}, std::pair{1.0f, L"1小时2分4秒"},
                                        std::pair{1.9f, L"1小时2分4秒"}, std::pair{3724.5f, L"1秒"}}) {
        SCOPED_TRACE(passed);
        // The clock is put back after each step, so every offset counts from the same starting
        // time.
        const float at = now;
        now = at + passed;
        three->Draw(HUD_POSITION(0, 0), screen);
        EXPECT_EQ(three->GetText(), shown);
        now = at;
    }
    now += 3725.0f;
    two->Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768));
    EXPECT_EQ(two->GetText(), L"");
    // The expired timer has no timeout text and shows nothing, not even its "left" prefix. It
    // keeps its size, so the elements around it do not shift.
    EXPECT_EQ(two->GetSize(), before);
}

TEST_F(RichEventsTest, RichTooltipSizeGrowthAndDepth) {
    EXPECT_EQ(MakeRichTooltip(""), nullptr);
    RichTooltip* tip = MakeRichTooltip(Doc("<Paragraph><String>hello</String></Paragraph>"), 2188);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetRefCount(), 0);
    EXPECT_TRUE(tip->IsValid());
    EXPECT_EQ(tip->GetStyle(), CHUDRes_Instance().GetSplitStyle(1010));
    // The document is 200 wide with a margin of 4 on each side, which is also why it sits at (4,
    // 4).
    EXPECT_EQ(tip->GetSize().width, 200 + 8);
    const int height = tip->GetSize().height;
    EXPECT_GT(height, 8);
    // Both texts are short single lines, so a replacement would leave the height as it was. The
    // growth shows that the new paragraph joins the old one, while the width stays at 208.
    tip->SetContent(Doc("<Paragraph><String>more</String></Paragraph>"));
    EXPECT_GT(tip->GetSize().height, height);
    EXPECT_EQ(tip->GetSize().width, 208);
    EXPECT_EQ(tip->GetDocument()->GetPos(), HUD_POSITION(4, 4));

    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // Drawing must leave the renderer's depth as it found it and not locked, or whatever is drawn
    // next would land at the tooltip's depth.
    renderer.SetDepth(0.5f);
    EXPECT_EQ(tip->Draw(HUD_POSITION(10, 10)), 1);
    EXPECT_FLOAT_EQ(renderer.GetDepth(), 0.5f);
    EXPECT_FALSE(renderer.IsDepthLocked());
    // The tooltip starts with a count of 0, so it takes one AddRef before Release can bring it
    // back to zero and destroy it. The pointer must not be used after this.
    tip->AddRef();
    tip->Release(); // the last reference deletes it through the factory
}
