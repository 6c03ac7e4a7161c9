#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDGlyphEntry.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Clock.h"

namespace {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextBlockTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        font_ = std::make_unique<CHUDFont>(kDejaVu, 16, false, false, 0);
        ASSERT_EQ(font_->IsInitialised(), 1);
        style_.id = 10000;
        style_.font = font_.get();
    }

    void TearDown() override {
        CHUDManager_Instance().ReleaseAllTextBlocks();
        font_.reset();
        HudFixture::TearDown();
    }

    // References the blocks hold on a character's cache entry.
    int Refs(wchar_t c) {
        const auto code = static_cast<std::uint16_t>(c);
        CHUDGlyphEntry* entry = font_->GetGlyph(code);
        const int held = entry ? entry->references - 1 : -1;
        font_->ReleaseGlyph(code);
        return held;
    }

    CHUDTextBlock* NewBlock(const wchar_t* text) {
        CHUDTextBlock* block = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        block->SetFont(style_);
        block->SetText(text);
        return block;
    }

    static void Draw(CHUDTextBlock& block) { block.Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768)); }

    std::unique_ptr<CHUDFont> font_;
    CHUDFontStyle style_;
};

TEST_F(TextBlockTest, IdleMoreThanFiveMinutesGivesGlyphsBackAndTheNextDrawRebuildsThemOnce) {
    const struct {
        std::uint32_t start;
        std::uint32_t idle;
        bool released;
    } cases[] = {
        {1000, 300000, false},
        {1000, 300001, true},
        {0xFFFFFFFFu - 1000, 300000, false}, // the millisecond counter wraps while idle
        {0xFFFFFFFFu - 1000, 300001, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.idle));
        platform::SteppedClock clock(c.start);
        platform::ScopedClock scoped(clock);
        CHUDManager& manager = CHUDManager_Instance();
        CHUDTextBlock* block = NewBlock(L"aab");
        Draw(*block);
        ASSERT_EQ(block->GetGlyphCount(), 3u);
        EXPECT_EQ(block->GetGlyph(0)->GetChar(), u'a');
        EXPECT_EQ(Refs(L'a'), 2);
        EXPECT_EQ(Refs(L'b'), 1);

        clock.Advance(c.idle);
        manager.ReleaseIdleTextBlocks();
        EXPECT_EQ(block->IsReleased(), c.released);
        EXPECT_EQ(block->GetGlyphCount(), c.released ? 0u : 3u);
        EXPECT_EQ(Refs(L'a'), c.released ? 0 : 2);
        EXPECT_EQ(Refs(L'b'), c.released ? 0 : 1);

        // The next draws hold each character once again, however often they run.
        for (int draw = 0; draw < 2; ++draw) {
            Draw(*block);
            EXPECT_FALSE(block->IsReleased());
            EXPECT_EQ(block->GetGlyphCount(), 3u);
            EXPECT_EQ(Refs(L'a'), 2);
            EXPECT_EQ(Refs(L'b'), 1);
        }
        // The draw restarted the idle time.
        clock.Advance(300000);
        manager.ReleaseIdleTextBlocks();
        EXPECT_FALSE(block->IsReleased());
        EXPECT_EQ(manager.ReleaseTextBlock(block), 1);
        EXPECT_EQ(Refs(L'a'), 0);
    }
}

TEST_F(TextBlockTest, TextChangesGiveGlyphsBackOnlyWhenTheTextDiffers) {
    const struct {
        const wchar_t* text;
        int length;
        const wchar_t* stored;
        bool glyphsKept;
    } cases[] = {
        {L"ab", -1, L"ab", true},                               // the stored text: nothing happens
        {L"abc", -1, L"abc", false}, {L"abcd", 1, L"a", false}, // a length limit shortens the text
        {L"ab", 10, L"ab", true},                               // a limit beyond the end takes the whole text
        {nullptr, -1, L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CHUDTextBlock* block = NewBlock(L"ab");
        Draw(*block);
        ASSERT_EQ(Refs(L'a'), 1);
        EXPECT_EQ(block->SetText(c.text, c.length), 1);
        EXPECT_EQ(block->GetText(), c.stored);
        EXPECT_EQ(block->GetGlyphCount(), c.glyphsKept ? 2u : 0u);
        EXPECT_EQ(Refs(L'a'), c.glyphsKept ? 1 : 0);
        Draw(*block);
        EXPECT_EQ(block->GetGlyphCount(), std::wstring(c.stored).size());
        CHUDManager_Instance().ReleaseTextBlock(block);
    }
    // SetTextN gives the glyphs back even for the same text; the next draw takes them again.
    CHUDTextBlock* block = NewBlock(L"b");
    Draw(*block);
    block->SetTextN(L"b");
    EXPECT_EQ(Refs(L'b'), 0);
    Draw(*block);
    EXPECT_EQ(Refs(L'b'), 1);
}

TEST_F(TextBlockTest, BlocksGoBackOnceAndTheManagerFreesTheOnesLeft) {
    CHUDManager& manager = CHUDManager_Instance();
    const std::size_t before = manager.GetTextBlockCount();
    CHUDTextBlock* first = NewBlock(L"a");
    CHUDTextBlock* second = NewBlock(L"aa");
    Draw(*first);
    Draw(*second);
    EXPECT_EQ(manager.GetTextBlockCount(), before + 2);
    EXPECT_EQ(Refs(L'a'), 3);

    EXPECT_EQ(manager.ReleaseTextBlock(first), 1);
    EXPECT_EQ(Refs(L'a'), 2);
    EXPECT_EQ(manager.ReleaseTextBlock(first), 0); // given back already: left alone
    EXPECT_EQ(manager.ReleaseTextBlock(nullptr), 0);
    CHUDTextBlock own(manager); // not taken from the manager
    EXPECT_EQ(manager.ReleaseTextBlock(&own), 0);
    EXPECT_EQ(manager.GetTextBlockCount(), before + 1);

    manager.ReleaseAllTextBlocks();
    EXPECT_EQ(manager.GetTextBlockCount(), 0u);
    EXPECT_EQ(Refs(L'a'), 0);
}

} // namespace
