/*
 * Checks how icon markup in a rich label becomes icon elements, what the slot inside such an
 * element shows, and what mouse clicks on it cause. Each test builds a new label in a dialog on
 * the active screen, appends one-paragraph documents and reaches the icon through the paragraph's
 * element list. The click tests send screen coordinates through the HUD's button functions, so the
 * dialog's and label's positions must add up to the point that is clicked. The items, awards and
 * spells behind the ids come from the templates the base fixture loads.
 */
#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "datalayer/ItemAttributeRecord.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/activities/PnlActivityReward.h"
#include "game/slots/SlotObject.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichItemLink.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"
#include "game/richtext/HUDRichLabelReader.h"
#include "game/richtext/RichIconElement.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDLayoutProps.h"

namespace {

// Receiver for the bound click event. The ids list grows by one per event, so it also shows how
// many arrived, while the other three numbers hold just the latest event's values and survive a
// clearing of ids.
struct Clicks {
    std::vector<int> ids;
    int first = 0, second = 0, third = 0;
    void OnIcon(GuiIconEvent* e) {
        ids.push_back(e->eventId);
        first = e->first;
        second = e->second;
        third = e->third;
    }
};

class RichIconTest : public RichTextFixture {
protected:
    // A rich label at (110, 130) on the world screen, 80 x 100.
    RichDocument* Label() {
        CHUDDesktop* screen = AddScreen();
        CHUDInput_Instance().SetActiveScreen(2);
        auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(100, 100, 300, 200));
        EXPECT_EQ(screen->AddDialog(dialog), 1);
        CHUDLayoutProps props;
        props.parent = dialog;
        props.id = 40;
        props.name = "RichLabel";
        // Relative to the dialog: 100 + 10 = 110 across and 100 + 30 = 130 down. The click points
        // used below depend on these numbers.
        props.rect = HUD_RECT(10, 30, 80, 100);
        HUDRichLabelReader reader;
        return static_cast<RichDocument*>(reader.Create(props));
    }
};

// Id, type and item are required, sum is not: the second row has no sum and still makes an icon. A
// refused icon takes its whole paragraph with it, the valid string "a" included, yet AppendMarkup
// still returns 1, so the return value does not tell whether an icon was made.
TEST_F(RichIconTest, IconsNeedIdTypeAndItem) {
    RichDocument* doc = Label();
    struct Case {
        const char* icon;
        bool made;
    } cases[] = {
        {"<Icon id=\"3\" type=\"2\" item=\"10001\" sum=\"5\"/>", true},
        {"<Icon id=\"3\" type=\"9\" item=\"0\"/>", true}, // an unknown type: an empty slot
        {"<Icon type=\"2\" item=\"10001\"/>", false},
        {"<Icon id=\"3\" item=\"10001\"/>", false},
        {"<Icon id=\"3\" type=\"2\"/>", false},
    };
    for (const Case& c : cases) {
        // Without this the paragraphs of earlier cases would stay and the size check below would
        // count them too.
        doc->Clear();
        ASSERT_EQ(doc->AppendMarkup(Doc(std::string("<Paragraph><String>a</String>") + c.icon + "</Paragraph>")), 1);
        ASSERT_EQ(doc->GetParagraphs().size(), c.made ? 1u : 0u) << c.icon;
        if (!c.made) continue;
        const auto& elements = doc->GetParagraphs()[0]->GetElements();
        ASSERT_EQ(elements.size(), 2u);
        auto* icon = static_cast<RichIconElement*>(elements[1]);
        EXPECT_EQ(icon->GetTypeId(), RichElement::kIcon);
        EXPECT_EQ(icon->GetSize(), HUD_SIZE(32, 32));
        // The icon takes up 32 x 32 pixels but adds no characters to the text and gives no markup
        // of its own.
        EXPECT_EQ(icon->GetLength(), 0);
        EXPECT_TRUE(icon->GetText().empty());
        EXPECT_TRUE(icon->GetMarkup().empty());
        ASSERT_NE(icon->GetSlot(), nullptr);
        EXPECT_EQ(icon->GetSlot()->GetTypeID(), HUDSlot::kTypeId);
        EXPECT_EQ(icon->GetSlot()->GetID(), 3);
        // The slot has no parent although the label sits in a dialog, so the dialog cannot be
        // reached by walking up from the slot.
        EXPECT_EQ(icon->GetSlot()->GetParent(), nullptr);
    }
}

TEST_F(RichIconTest, AClickFires1011AndCtrlClickDoesNot) {
    RichDocument* doc = Label();
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph><Icon id=\"7\" type=\"2\" item=\"10001\" sum=\"1\"/></Paragraph>")), 1);
    Clicks clicks;
    doc->BindNativeEvent(&clicks, RichIconElement::kEventClick, &Clicks::OnIcon);
    auto* icon = static_cast<RichIconElement*>(doc->GetParagraphs()[0]->GetElements()[0]);

    // The point lies 10 pixels right of and below the label's corner at (110, 130), inside the 32
    // x 32 icon that starts the line.
    HUDOnLeftButtonDown(120, 140);
    HUDOnLeftButtonUp(120, 140);
    // Comparing the whole list proves that press and release together fire one event, not one
    // each.
    EXPECT_EQ(clicks.ids, std::vector<int>{1011});
    EXPECT_EQ(clicks.first, 7);
    EXPECT_EQ(clicks.second, 2);
    EXPECT_EQ(clicks.third, 10001);

    // The list stays empty from here on, so the last check covers both the right click and the
    // Ctrl click.
    clicks.ids.clear();
    HUDOnRightButtonDown(120, 140);
    HUDOnRightButtonUp(120, 140);
    EXPECT_EQ(icon->GetInputResult(), 1);
    // Hold both sets the state that the key hook reports and sends the key message, so code that
    // uses either one sees Ctrl as down.
    Hold(17, true);
    HUDOnLeftButtonDown(120, 140);
    EXPECT_EQ(icon->GetInputResult(), 1); // taken even though no link went anywhere
    HUDOnLeftButtonUp(120, 140);
    Hold(17, false);
    EXPECT_TRUE(clicks.ids.empty());
}

// The type decides how the item number is read. Type 2 takes it as an item template, types 0 and 1
// as an award that names the item (501 leads to 10002), and type 4 as a spell. Type 3 ignores it
// and uses the icon's id as the reward entry. An id that finds nothing leaves the slot empty but
// still makes the icon.
TEST_F(RichIconTest, TheTypeChoosesWhatTheSlotShows) {
    PnlActivityReward rewards;
    // The entry says 1, but the type 3 case expects the count "2": the shown number comes from the
    // markup's sum, not from the entry.
    rewards.SetEntry(4, {10001, 1});
    RichDocument* doc = Label();
    struct Case {
        const char* icon;
        int kind;         // of the slot object, 0 for an empty slot
        int templateId;   // of an item object
        // Empty both for a sum of 1 and where there is no count: a sum of 5 shows "5", a sum of 1
        // shows nothing.
        std::wstring count;
    } cases[] = {
        {"<Icon id=\"1\" type=\"2\" item=\"10001\" sum=\"5\"/>", SlotObject::kItem, 10001, L"5"},
        {"<Icon id=\"1\" type=\"2\" item=\"10001\" sum=\"1\"/>", SlotObject::kItem, 10001, L""},
        {"<Icon id=\"1\" type=\"2\" item=\"424242\"/>", 0, 0, L""},
        {"<Icon id=\"1\" type=\"0\" item=\"501\" sum=\"3\"/>", SlotObject::kItem, 10002, L"3"},
        {"<Icon id=\"1\" type=\"1\" item=\"502\"/>", 0, 0, L""}, // the award names no known item
        {"<Icon id=\"1\" type=\"1\" item=\"777\"/>", 0, 0, L""},
        {"<Icon id=\"4\" type=\"3\" item=\"0\" sum=\"2\"/>", SlotObject::kItem, 10001, L"2"},
        {"<Icon id=\"5\" type=\"3\" item=\"0\"/>", 0, 0, L""}, // an empty reward entry
        {"<Icon id=\"1\" type=\"4\" item=\"9001\"/>", SlotObject::kSpell, 0, L""},
        {"<Icon id=\"1\" type=\"4\" item=\"9002\"/>", 0, 0, L""},
        {"<Icon id=\"1\" type=\"5\" item=\"10001\"/>", 0, 0, L""},
    };
    for (const Case& c : cases) {
        doc->Clear();
        ASSERT_EQ(doc->AppendMarkup(Doc(std::string("<Paragraph>") + c.icon + "</Paragraph>")), 1);
        ASSERT_EQ(doc->GetParagraphs().size(), 1u) << c.icon;
        auto* icon = static_cast<RichIconElement*>(doc->GetParagraphs()[0]->GetElements()[0]);
        SlotObject* object = icon->GetSlot()->GetObject();
        ASSERT_EQ(object ? object->GetKind() : 0, c.kind) << c.icon;
        if (!object) continue;
        // One reference means one holder. A second one left over from making the object would keep
        // it alive after that holder lets go.
        EXPECT_EQ(object->GetRefCount(), 1) << c.icon;
        // A spell object is no ItemSlotObject, so it must not reach the cast below.
        if (c.kind != SlotObject::kItem) continue;
        EXPECT_EQ(static_cast<ItemSlotObject*>(object)->GetTemplateId(), c.templateId) << c.icon;
        const CHUDTextBlock* count = object->GetCountTextBlock();
        EXPECT_EQ(count ? count->GetText() : std::wstring(), c.count) << c.icon;
        ASSERT_NE(object->GetEffectSprite(), nullptr);
        EXPECT_FALSE(object->GetEffectSprite()->IsVisible()) << c.icon;
    }
}

// An award icon (types 0 and 1) gives its item object the award's item attributes as the tooltip's source
// (opened sockets, bonus, jewels, magic bonus); a plain item icon has none.
TEST_F(RichIconTest, AnAwardIconsTooltipReadsTheAwardsAttributes) {
    RichDocument* doc = Label();
    for (const char* icon : {"<Icon id=\"1\" type=\"0\" item=\"501\"/>", "<Icon id=\"1\" type=\"1\" item=\"501\"/>"}) {
        doc->Clear();
        ASSERT_EQ(doc->AppendMarkup(Doc(std::string("<Paragraph>") + icon + "</Paragraph>")), 1);
        auto* element = static_cast<RichIconElement*>(doc->GetParagraphs()[0]->GetElements()[0]);
        // The cast gives null for an empty slot as well as for another kind of object, so the one
        // check below covers both.
        auto* object = dynamic_cast<ItemSlotObject*>(element->GetSlot()->GetObject());
        ASSERT_NE(object, nullptr) << icon;
        const ItemAttributeRecord* source = object->GetHintArgument();
        ASSERT_NE(source, nullptr) << icon;
        EXPECT_EQ(source->openedSockets, 3);
        EXPECT_EQ(source->bonusId, 41);
        EXPECT_EQ(source->jewels[0], 10001);
        // Jewels keep their socket positions: the gaps at 1 and 3 stay 0 and the second jewel is
        // not moved up.
        EXPECT_EQ(source->jewels[1], 0);
        EXPECT_EQ(source->jewels[2], 10001);
        EXPECT_EQ(source->jewels[3], 0);
        EXPECT_EQ(source->magicBonusId, 52);
    }
    // 10002 is the item that award 501 gives for type 0, so the missing source comes from the
    // icon's type and not from a different item.
    doc->Clear();
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph><Icon id=\"1\" type=\"2\" item=\"10002\"/></Paragraph>")), 1);
    auto* element = static_cast<RichIconElement*>(doc->GetParagraphs()[0]->GetElements()[0]);
    auto* object = dynamic_cast<ItemSlotObject*>(element->GetSlot()->GetObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetHintArgument(), nullptr);
}

TEST_F(RichIconTest, CtrlClickPutsTheItemIntoTheChatInputsBox) {
    RichDocument* doc = Label();
    HUDRichEditBox input(nullptr, 9, HUD_RECT(0, 0, 200, 24));
    // The inserter refers to the local box, while the chat manager outlives this test. It is
    // therefore reset before the box goes out of scope.
    ChatManager::Instance().SetItemInserter([&](SlotObject* object) { return input.InsertItem(object); });
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph><Icon id=\"7\" type=\"2\" item=\"10001\"/>"
                                    "<Icon id=\"8\" type=\"4\" item=\"9001\"/></Paragraph>")),
              1);
    Clicks clicks;
    doc->BindNativeEvent(&clicks, RichIconElement::kEventClick, &Clicks::OnIcon);
    Hold(17, true);
    HUDOnLeftButtonDown(120, 140);
    HUDOnLeftButtonUp(120, 140);
    // 150 - 110 = 40 pixels into the label, past the first icon's 32 and inside the second one,
    // which spans 32 to 64.
    HUDOnLeftButtonDown(150, 140); // the spell icon: no item, nothing inserted
    HUDOnLeftButtonUp(150, 140);
    Hold(17, false);
    ChatManager::Instance().SetItemInserter(nullptr);
    EXPECT_TRUE(clicks.ids.empty());
    ASSERT_EQ(input.GetItemLinkCount(), 1);
    EXPECT_EQ(input.GetElements().size(), 1u);
    EXPECT_EQ(static_cast<RichItemLink*>(input.GetElements()[0])->GetText(), L"[青锋剑]");
}

} // namespace
