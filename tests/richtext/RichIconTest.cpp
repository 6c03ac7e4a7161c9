#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/HUDRichLabelReader.h"
#include "game/richtext/RichIconElement.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDLayoutProps.h"

namespace {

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
        props.rect = HUD_RECT(10, 30, 80, 100);
        HUDRichLabelReader reader;
        return static_cast<RichDocument*>(reader.Create(props));
    }
};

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
        doc->Clear();
        ASSERT_EQ(doc->AppendMarkup(Doc(std::string("<Paragraph><String>a</String>") + c.icon + "</Paragraph>")), 1);
        ASSERT_EQ(doc->GetParagraphs().size(), c.made ? 1u : 0u) << c.icon;
        if (!c.made) continue;
        const auto& elements = doc->GetParagraphs()[0]->GetElements();
        ASSERT_EQ(elements.size(), 2u);
        auto* icon = static_cast<RichIconElement*>(elements[1]);
        EXPECT_EQ(icon->GetTypeId(), RichElement::kIcon);
        EXPECT_EQ(icon->GetSize(), HUD_SIZE(32, 32));
        EXPECT_EQ(icon->GetLength(), 0);
        EXPECT_TRUE(icon->GetText().empty());
        EXPECT_TRUE(icon->GetMarkup().empty());
        ASSERT_NE(icon->GetSlot(), nullptr);
        EXPECT_EQ(icon->GetSlot()->GetID(), 3);
        EXPECT_EQ(icon->GetSlot()->GetParent(), nullptr);
    }
}

TEST_F(RichIconTest, AClickFires1011AndCtrlClickDoesNot) {
    RichDocument* doc = Label();
    ASSERT_EQ(doc->AppendMarkup(Doc("<Paragraph><Icon id=\"7\" type=\"2\" item=\"10001\" sum=\"1\"/></Paragraph>")), 1);
    Clicks clicks;
    doc->BindNativeEvent(&clicks, RichIconElement::kEventClick, &Clicks::OnIcon);
    auto* icon = static_cast<RichIconElement*>(doc->GetParagraphs()[0]->GetElements()[0]);

    HUDOnLeftButtonDown(120, 140);
    HUDOnLeftButtonUp(120, 140);
    EXPECT_EQ(clicks.ids, std::vector<int>{1011});
    EXPECT_EQ(clicks.first, 7);
    EXPECT_EQ(clicks.second, 2);
    EXPECT_EQ(clicks.third, 10001);

    clicks.ids.clear();
    HUDOnRightButtonDown(120, 140);
    HUDOnRightButtonUp(120, 140);
    EXPECT_EQ(icon->GetInputResult(), 1);
    Hold(17, true);
    HUDOnLeftButtonDown(120, 140);
    EXPECT_EQ(icon->GetInputResult(), 1); // taken even though no link went anywhere
    HUDOnLeftButtonUp(120, 140);
    Hold(17, false);
    EXPECT_TRUE(clicks.ids.empty());
}

} // namespace
