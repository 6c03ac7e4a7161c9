// The rolling middle prompt: bulletins flagged 8 roll with their money amount; others only play their sound.
#include <gtest/gtest.h>

#include "BuffCastFixture.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/screens/DlgMiddlePromptb.h"
#include "hudlib/CHUDColorStyle.h"
#include "game/common/utlCurrency.h"
#include "hudlib/HUDRoller.h"
#include "services/text/TextConversion.h"

namespace {

std::string Money(std::int64_t amount) {
    CHUDString text;
    FormatMoney(text, amount, false, 0);
    std::string utf8;
    WideToString(text, utf8, true);
    return utf8;
}

std::wstring Wide(const std::string& utf8) {
    std::wstring wide;
    MultiByteToWide(utf8.c_str(), wide, true);
    return wide;
}

TEST(MoneyMarkerTest, OnlyTheFirstMarkerExpandsAndAnOpenOneRunsToTheEnd) {
    const struct {
        const char* text;
        std::string expanded;
    } cases[] = {
        {"a#coin:1234567#b", "a" + Money(1234567) + "b"},
        {"#coin:1#+#coin:2#", Money(1) + "+#coin:2#"},
        {"pay #coin:5 now", "pay " + Money(5)},
        {"#coin:x#y", Money(0) + "y"},
        {"#coin: -20#", Money(-20)},
        {"#coin:99999999999#", Money(2147483647)},
        {"no marker", "no marker"},
    };
    for (const auto& c : cases) EXPECT_EQ(DlgMiddlePromptb::ExpandMoneyMarker(c.text), c.expanded) << c.text;
}

class RollingPromptTest : public BuffCastFixture {
protected:
    void SetUp() override {
        BuffCastFixture::SetUp();
        prompt_ = Make<DlgMiddlePromptb>("DlgMiddlePromptb.xml");
        ASSERT_NE(prompt_, nullptr);
        ASSERT_NE(prompt_->GetRoller(), nullptr);
    }

    static void Bulletin(std::int32_t colourStyle, std::int32_t flags, const std::string& text) {
        Dispatch(308, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(colourStyle), 32);
            w.PutBits(static_cast<std::uint32_t>(-1), 32);
            w.PutBits(static_cast<std::uint32_t>(flags), 32);
            w.PutText(text.c_str());
        });
    }

    DlgMiddlePromptb* prompt_ = nullptr;
};

TEST_F(RollingPromptTest, OnlyBulletinsFlaggedEightRollWithTheirMoneyAndColour) {
    Bulletin(1, 8, "A#coin:1234567#B\r\nC");
    Bulletin(1, 0x7 | 0x10, "not this one");
    Bulletin(424242, 8 | 1, "x");
    const auto& lines = prompt_->GetRoller()->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, Wide("A" + Money(1234567) + "B  C"));
    EXPECT_EQ(lines[0].colour, 0xFFFFD040u);
    EXPECT_EQ(lines[1].text, L"x");
    EXPECT_EQ(lines[1].colour, 0xFFFFFFFFu); // an unknown style: the default style's colour
}

// The rollers' shadow colour is their colour style's first colour: a light one fills the gaps of dense
// characters behind the line's own colour and smears them; both middle prompts shadow their lines dark.
TEST_F(RollingPromptTest, BothMiddlePromptsShadowTheirLinesDark) {
    auto* other = Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml");
    ASSERT_NE(other, nullptr);
    for (const CHUDRoller* roller : {prompt_->GetRoller(), other->GetRoller()}) {
        ASSERT_NE(roller, nullptr);
        const CHUDColorStyle* style = roller->GetColorStyle();
        ASSERT_NE(style, nullptr);
        const std::uint32_t shadow = style->colors[0][0];
        EXPECT_LE(((shadow >> 16) & 0xFF) + ((shadow >> 8) & 0xFF) + (shadow & 0xFF), 3u * 0x40u)
            << std::hex << shadow;
    }
}

// The middle prompts only show lines over the world: a click or the wheel anywhere on them goes through
// to the world (walking, the camera's zoom), not to the empty roller.
TEST_F(RollingPromptTest, BothMiddlePromptsLetTheMouseThroughToTheWorld) {
    auto* other = Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml");
    ASSERT_NE(other, nullptr);
    for (CHUDDialog* dialog : {static_cast<CHUDDialog*>(prompt_), static_cast<CHUDDialog*>(other)}) {
        SCOPED_TRACE(dialog->GetWindowName());
        const HUD_SIZE size = dialog->GetSize();
        for (const HUD_POSITION& point : {HUD_POSITION(size.width / 2, size.height / 2), HUD_POSITION(1, 1)}) {
            HUD_POSITION local;
            EXPECT_EQ(dialog->WindowFromPoint(point, local), nullptr) << point.x << "," << point.y;
        }
    }
}

} // namespace
