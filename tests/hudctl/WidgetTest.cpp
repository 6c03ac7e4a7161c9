// Labels, buttons, check boxes and radio buttons: their events, sounds and groups.
#include "HudCtlFixture.h"

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDTextBlock.h"

namespace {

// Drives widgets by calling their mouse handlers directly and compares what they did with an
// expected list. Event handlers bound by Record and the sound hook set in SetUp append to one
// shared log, so a comparison checks the order of events and sounds as well as their presence. The
// log keeps growing until a test clears it, so each step that follows a comparison needs the clear
// first.
class WidgetTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 300, 300));
        screen->AddDialog(dialog);
        CHUDEngineHooks hooks;
        hooks.playSound = [this](int id) { log.push_back("sound " + std::to_string(id)); };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }
    // Records every listed event of the window natively.
    void Record(CHUDWindow* w, std::initializer_list<int> ids) {
        // The handler copies id, as it runs long after the loop variable is gone.
        for (int id : ids)
            w->BindNativeEvent(static_cast<void*>(w), id, [this, id](CHUDEventArgs* a) {
                std::string line = std::to_string(id);
                // A check event carries its new state into the line: event 109 with checked 1
                // becomes "109/1", while other events stay a bare number such as "127".
                if (auto* c = dynamic_cast<CHUDCheckEventArgs*>(a)) line += "/" + std::to_string(c->checked);
                log.push_back(line);
            });
    }
    CHUDDialog* dialog = nullptr;
    std::vector<std::string> log;
    CHUDMouseMsg msg;
};

using Log = std::vector<std::string>;

TEST_F(WidgetTest, ButtonClicks) {
    auto* button = new CHUDButton(dialog, 1, HUD_RECT(0, 0, 10, 10));
    button->GetPropDynamic().SetInt("Sound_Click", 9);
    Record(button, {7, 8, 9, 10, 107, 110, 111, 127});

    button->OnLeftButtonDown(msg);
    button->OnLeftButtonUp(msg);
    EXPECT_EQ(log, (Log{"7", "8", "127", "107", "sound 9"}));
    log.clear();
    button->OnRightButtonDown(msg);
    button->OnRightButtonUp(msg);
    EXPECT_EQ(log, (Log{"9", "10", "127", "107", "sound 9"})) << "a right click also clicks";
    log.clear();
    // The hover gives 110, the press 7 and the leave 111; the release then adds nothing, not even
    // 8, because leaving dropped the press.
    button->OnMouseEnter(msg);
    button->OnLeftButtonDown(msg);
    button->OnMouseLeave();
    button->OnLeftButtonUp(msg);
    EXPECT_EQ(log, (Log{"110", "7", "111"})) << "pressed, moved off and released: no click";
    log.clear();
    // Click is called directly here, so the disabled state must be honoured by Click itself and
    // not only by the mouse handlers.
    button->Enable(0);
    button->Click();
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, CheckBoxToggles) {
    auto* box = new CHUDCheckBox(dialog, 1, HUD_RECT(0, 0, 10, 10));
    // Two different ids let the log tell which property was used. Turning the box on is expected
    // to play the Sound_CheckFalse id and turning it off the Sound_CheckTrue id, in both cases
    // ahead of the events.
    box->GetPropDynamic().SetInt("Sound_CheckTrue", 1);
    box->GetPropDynamic().SetInt("Sound_CheckFalse", 2);
    Record(box, {10, 109, 127});
    box->OnLeftButtonDown(msg);
    box->OnLeftButtonUp(msg);
    EXPECT_EQ(log, (Log{"sound 2", "127", "109/1"}));
    log.clear();
    box->OnLeftButtonDown(msg);
    box->OnLeftButtonUp(msg);
    EXPECT_EQ(log, (Log{"sound 1", "127", "109/0"}));
    log.clear();
    box->OnRightButtonDown(msg);
    box->OnRightButtonUp(msg);
    EXPECT_EQ(log, (Log{"sound 2", "10/1"})) << "a right click toggles and fires only 10";
    log.clear();
    box->OnLeftButtonUp(msg);
    EXPECT_TRUE(log.empty()) << "a release without a press";
    // The right click left the box checked, so this is a real change of state; made from code, it
    // fires no event and plays no sound.
    EXPECT_EQ(box->SetCheck(0), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, RadioGroupsAmongSiblingsOnly) {
    auto* a = new CHUDRadioButton(dialog, 1, HUD_RECT());
    auto* b = new CHUDRadioButton(dialog, 2, HUD_RECT());
    auto* other = new CHUDRadioButton(dialog, 3, HUD_RECT());
    auto* panel = new CHUDContainer(dialog, 4, HUD_RECT());
    auto* cousin = new CHUDRadioButton(panel, 1, HUD_RECT());
    // The cousin shares group 1 with a and b but has another parent, so only the parent can keep
    // it out of their group.
    for (auto* r : {a, b, cousin}) r->SetGroup(1);
    other->SetGroup(2);
    a->GetPropDynamic().SetInt("Sound_CheckTrue", 5);
    // Checking b unchecks a, while other and cousin keep their own checks. The log is not cleared
    // before the first comparison, which therefore also shows that SetCheck played no sound for a.
    for (auto* r : {a, b, other, cousin}) r->SetCheck(1);
    Record(a, {108, 109, 127});
    // Were b to announce its unchecking, "109/0" would turn up in the log below.
    Record(b, {109});
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(other->GetCheck(), 1);
    EXPECT_EQ(cousin->GetCheck(), 1);

    a->OnLeftButtonUp(msg); // no press needed
    EXPECT_EQ(log, (Log{"127", "109/1", "sound 5"})) << "b is unchecked silently";
    EXPECT_EQ(b->GetCheck(), 0);
    log.clear();
    a->OnLeftButtonUp(msg);
    EXPECT_TRUE(log.empty()) << "a checked radio button does nothing";
    a->OnLeftButtonDblClk(msg);
    EXPECT_EQ(log, (Log{"108"}));
}

TEST_F(WidgetTest, LabelEventsAndCaption) {
    auto* label = new CHUDLabel(dialog, 1, HUD_RECT(0, 0, 10, 10));
    Record(label, {10, 107, 110, 111});
    // This release has no press before it and must log nothing; the single 107 comes from the pair
    // that follows.
    label->OnLeftButtonUp(msg);
    label->OnLeftButtonDown(msg);
    label->OnLeftButtonUp(msg);
    label->OnRightButtonDown(msg);
    label->OnRightButtonUp(msg);
    label->OnMouseEnter(msg);
    label->OnMouseLeave();
    EXPECT_EQ(log, (Log{"107", "10", "110", "111"}));

    label->SetCaptionUTF8("标签");
    EXPECT_EQ(label->GetCaption(), L"标签");
    CHUDTextBlock* block = label->GetTextBlock();
    label->SetFontStyle(label->GetFontStyle());
    EXPECT_EQ(label->GetTextBlock(), block) << "the same style keeps the block";
    // The format and caption are set before the style changes, to show that both outlive the
    // change.
    label->SetTextFormat(0x88);
    label->SetFontStyle(CHUDRes_Instance().GetFontStyle(1));
    EXPECT_EQ(label->GetCaption(), L"标签");
    EXPECT_EQ(label->GetTextFormat(), 0x88u);
    label->SetCaptionUTF8("");
    EXPECT_EQ(label->GetCaption(), L"");
}

} // namespace

namespace {

TEST_F(WidgetTest, DrawingLooks) {
    const CHUDColorStyle* colours = CHUDRes_Instance().GetColorStyle(10000);
    ASSERT_NE(colours, nullptr);
    auto* label = new CHUDLabel(dialog, 1, HUD_RECT(0, 0, 50, 20));
    auto* button = new CHUDButton(dialog, 2, HUD_RECT(0, 30, 50, 20));
    label->SetCaption(L"abc");
    CHUDDrawContext context;
    context.clip = HUD_RECT(0, 0, 1024, 768);
    CHUDMouseMsg m;
    label->OnMouseEnter(m);
    label->Enable(0);
    label->OnMouseEnter(m);
    // The colours are read from the text block after Draw, which is what brings them up to date
    // with the label's state.
    label->Draw(context);
    EXPECT_EQ(label->GetTextBlock()->GetColor(), colours->colors[0][3]) << "disabled wins over hovered";
    label->Enable(1);
    label->OnMouseEnter(m);
    label->Draw(context);
    EXPECT_EQ(label->GetTextBlock()->GetColor(), colours->colors[0][2]);
    EXPECT_EQ(label->GetTextBlock()->GetShadowColor(), colours->colors[0][6]);
    label->SetCustomShadowColor(1);
    label->SetShadowColor(0xFF123456);
    label->Draw(context);
    EXPECT_EQ(label->GetTextBlock()->GetShadowColor(), 0xFF123456u);

    // The looks expected are 0 normal, 1 pressed, 2 hovered and 3 disabled. Pressed wins over
    // hovered, and disabled over both.
    const struct {
        const char* name;
        int drawState;
        bool enabled, pressed, hovered;
        int look;
    } rows[] = {
        {"normal", 0, true, false, false, 0},
        {"hovered", 0, true, false, true, 2},
        {"pressed", 0, true, true, true, 1},
        {"disabled", 0, false, false, true, 3},
        {"inside a disabled container", 3, true, true, true, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One button serves all rows, so the previous row's disabling, hover and press are undone
        // first. The row's own enabled flag comes last, so that the button is already hovered when
        // it is disabled.
        button->Enable(1);
        button->OnMouseLeave();
        if (row.hovered) button->OnMouseEnter(m);
        if (row.pressed) button->OnLeftButtonDown(m);
        button->Enable(row.enabled);
        CHUDDrawContext c = context;
        // In the last row the button itself is enabled, pressed and hovered, yet the 3 handed down
        // in the context decides its look.
        c.drawState = row.drawState;
        EXPECT_EQ(button->GetDrawState(c), row.look);
    }
}

} // namespace
