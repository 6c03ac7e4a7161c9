/*
 * Draws a text block once, then lets the host's clock run to check that frames release its glyphs
 * after five idle minutes, while the block itself stays valid until it is handed back to the
 * manager.
 */
#include <cstdint>

#include "common/ShellFixture.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDGlyphEntry.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Clock.h"

namespace shelltest {
namespace {

class TextBlockIdleTest : public ShellFixture {};

// References the text blocks hold on a character's cache entry.
int Refs(CHUDFont& font, wchar_t c) {
    const auto code = static_cast<std::uint16_t>(c);
    CHUDGlyphEntry* entry = font.GetGlyph(code);
    // GetGlyph adds a reference of its own, which is taken off here and released below: one block
    // holding the character reads 2 and gives 1. Without an entry the result is -1.
    const int held = entry ? entry->references - 1 : -1;
    font.ReleaseGlyph(code);
    return held;
}

TEST_F(TextBlockIdleTest, FramesGiveBackTheGlyphsOfABlockLeftIdleForFiveMinutes) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    const CHUDFontStyle* style = CHUDRes_Instance().GetFontStyle(10000);
    ASSERT_TRUE(style && style->font);
    CHUDManager& manager = CHUDManager_Instance();
    CHUDTextBlock* block = manager.CreateTextBlock(__FILE__, __LINE__);
    ASSERT_NE(block, nullptr);
    block->SetFont(*style);
    block->SetText(L"idle");
    block->Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768));
    ASSERT_EQ(block->GetGlyphCount(), 4u);
    ASSERT_EQ(Refs(*style->font, L'i'), 1);

    // Frames well inside five minutes (a frame adds at most its own time and a pause) keep them.
    for (int frame = 0; frame < 3; ++frame) engine_->RunFrame();
    // The step of 298000 ms plus a few frames stays under 300000; the 2000 added later crosses it.
    engine_->StepClock(300000 - 2000);
    engine_->RunFrame();
    EXPECT_FALSE(block->IsReleased());
    EXPECT_EQ(block->GetGlyphCount(), 4u);

    engine_->StepClock(2000);
    engine_->RunFrame();
    EXPECT_TRUE(block->IsReleased());
    EXPECT_EQ(block->GetGlyphCount(), 0u);
    EXPECT_EQ(Refs(*style->font, L'i'), 0);

    EXPECT_EQ(manager.ReleaseTextBlock(block), 1);
}

} // namespace
} // namespace shelltest
