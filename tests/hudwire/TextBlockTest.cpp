/*
 * Checks how text blocks take glyph references from a font's cache, break and align lines, and
 * hand quads to the renderer. A block comes from the manager with a font and text. Its glyphs and
 * line layout appear on the first draw or size query, and from then on the glyphs hold references
 * in the font that a text change, an idle release or the block's return gives back. Tests read
 * those references through the font itself, and read drawing results from the renderer's counters,
 * its flushed submissions or a recording. The font must outlive the blocks, so teardown returns
 * blocks before it destroys the font.
 */
#include <cstdint>
#include <utility>
#include <vector>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "RendererTestEnv.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDGlyphEntry.h"
#include "hudlib/HUDDrawRecording.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Clock.h"

namespace {

// The tests need a font file at this path; without it the assertion in SetUp stops a test before
// its body runs.
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives each test its own font, so reference counts start from nothing, while the manager is a
// shared instance that has to be emptied afterwards.
class TextBlockTest : public RendererTestEnv {
protected:
    void SetUp() override {
        RendererTestEnv::SetUp();
        font_ = std::make_unique<CHUDFont>(kDejaVu, 16, false, false, 0);
        ASSERT_EQ(font_->IsInitialised(), 1);
        // The id is only a marker here: a later test switches to a style with id 7 and tells from
        // it which style a glyph was made with.
        style_.id = 10000;
        style_.font = font_.get();
    }

    // Blocks go first because giving them back releases glyphs in font_; with the font gone first,
    // those releases would reach a destroyed object. The base environment is torn down last,
    // mirroring SetUp.
    void TearDown() override {
        CHUDManager_Instance().ReleaseAllTextBlocks();
        font_.reset();
        RendererTestEnv::TearDown();
    }

    // References the blocks hold on a character's cache entry.
    int Refs(wchar_t c) {
        // GetGlyph takes a reference of its own, so one is subtracted and ReleaseGlyph hands it
        // back, leaving the count as it was. After drawing "aab" the entry for "a" reads 3 during
        // the call and the answer is 2. A character without an entry answers -1, which differs
        // from an entry that no block holds, 0.
        const auto code = static_cast<std::uint16_t>(c);
        CHUDGlyphEntry* entry = font_->GetGlyph(code);
        const int held = entry ? entry->references - 1 : -1;
        font_->ReleaseGlyph(code);
        return held;
    }

    // The block belongs to the manager, so callers return it with ReleaseTextBlock or leave it to
    // TearDown. The style is handed over here, so a test that wants an outline or shadow must
    // change style_ before calling this. Format and size keep their defaults until the test sets
    // them.
    CHUDTextBlock* NewBlock(const wchar_t* text) {
        CHUDTextBlock* block = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        block->SetFont(style_);
        block->SetText(text);
        return block;
    }

    static void Draw(CHUDTextBlock& block) { block.Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768)); }

    // Pairs GetGlyph with ReleaseGlyph just as Refs does, so measuring a character does not
    // disturb later reference checks.
    int Advance(wchar_t c) {
        CHUDGlyphEntry* entry = font_->GetGlyph(static_cast<std::uint16_t>(c));
        const int advance = entry ? entry->advance : 0;
        font_->ReleaseGlyph(static_cast<std::uint16_t>(c));
        return advance;
    }

    // Each line as its glyph indexes.
    static std::vector<std::vector<std::size_t>> LineGlyphs(const CHUDTextBlock& block) {
        // Indexes count characters of the whole text, line feeds included: "MM\nMM" broken at the
        // line feed gives {0, 1} and {3, 4}, with index 2 in neither line.
        std::vector<std::vector<std::size_t>> out;
        for (const auto& line : block.GetLines()) out.push_back(line.glyphs);
        return out;
    }

    std::unique_ptr<CHUDFont> font_;
    // Holds a plain pointer to the font that font_ owns, so it is usable only between SetUp and
    // TearDown.
    CHUDFontStyle style_;
};

TEST_F(TextBlockTest, IdleMoreThanFiveMinutesGivesGlyphsBackAndTheNextDrawRebuildsThemOnce) {
    // The limit itself still counts as in use: 300000 ms idle keeps the glyphs and 300001 ms
    // releases them. In the wrapping cases the clock starts at 4294966295 and reads 298999 after
    // 300000 ms, yet the unsigned difference is still 300000. Comparing the raw times instead
    // would get these rows wrong.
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
        // The stepped clock is in place before the block is made and drawn, so its times come from
        // this clock. Being declared second, the scope object is also destroyed before the clock
        // it refers to.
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
        // Nothing is released by time passing alone; this call is what compares idle times and
        // drops the glyphs. The block itself stays valid and keeps its text, which lets the next
        // draw rebuild it.
        manager.ReleaseIdleTextBlocks();
        EXPECT_EQ(block->IsReleased(), c.released);
        EXPECT_EQ(block->GetGlyphCount(), c.released ? 0u : 3u);
        EXPECT_EQ(Refs(L'a'), c.released ? 0 : 2);
        EXPECT_EQ(Refs(L'b'), c.released ? 0 : 1);

        // The next draws hold each character once again, however often they run, and lay out once.
        const std::uint32_t layouts = block->GetLayoutCount();
        // The second pass catches a rebuild that takes references again on each draw: "a" would
        // then read 4 instead of 2.
        for (int draw = 0; draw < 2; ++draw) {
            Draw(*block);
            EXPECT_FALSE(block->IsReleased());
            EXPECT_EQ(block->GetGlyphCount(), 3u);
            EXPECT_EQ(Refs(L'a'), 2);
            EXPECT_EQ(Refs(L'b'), 1);
        }
        EXPECT_EQ(block->GetLayoutCount(), layouts + (c.released ? 1u : 0u));
        // The draw restarted the idle time.
        clock.Advance(300000);
        // Only 300000 ms have passed since the last draw, which is within the limit. Counted from
        // the first draw the idle time would be at least 600000 ms and the block would be
        // released.
        manager.ReleaseIdleTextBlocks();
        EXPECT_FALSE(block->IsReleased());
        // The font is shared by the cases, so the block must go back here for the next case to
        // start with no references on "a" and "b".
        EXPECT_EQ(manager.ReleaseTextBlock(block), 1);
        EXPECT_EQ(Refs(L'a'), 0);
    }
}

TEST_F(TextBlockTest, TextChangesGiveGlyphsBackOnlyWhenTheTextDiffers) {
    // A length of -1 takes the whole string. The comparison is made on the text after the limit is
    // applied, so "ab" with limit 10 still equals the stored "ab", while "abcd" with limit 1
    // becomes "a" and counts as a change. A null pointer is stored as empty text.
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
        // The answer is 1 even when the text is unchanged, so it does not tell a caller whether
        // glyphs were dropped.
        EXPECT_EQ(block->SetText(c.text, c.length), 1);
        EXPECT_EQ(block->GetText(), c.stored);
        // Old glyphs go at once, before a draw. Between a text change and the next draw or size
        // query the block therefore has no glyphs to read.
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
    // The instance is shared, so counts are compared with this starting value rather than with
    // zero.
    const std::size_t before = manager.GetTextBlockCount();
    CHUDTextBlock* first = NewBlock(L"a");
    CHUDTextBlock* second = NewBlock(L"aa");
    Draw(*first);
    Draw(*second);
    EXPECT_EQ(manager.GetTextBlockCount(), before + 2);
    // References are counted per glyph, not per block: one from "a" and two from "aa".
    EXPECT_EQ(Refs(L'a'), 3);

    EXPECT_EQ(manager.ReleaseTextBlock(first), 1);
    EXPECT_EQ(Refs(L'a'), 2);
    EXPECT_EQ(manager.ReleaseTextBlock(first), 0); // given back already: left alone
    EXPECT_EQ(manager.ReleaseTextBlock(nullptr), 0);
    CHUDTextBlock own(manager); // not taken from the manager
    EXPECT_EQ(manager.ReleaseTextBlock(&own), 0);
    // One successful release took the count from before + 2 to before + 1. The three refused calls
    // changed nothing, and a block constructed directly is not counted.
    EXPECT_EQ(manager.GetTextBlockCount(), before + 1);

    manager.ReleaseAllTextBlocks();
    // Zero rather than the starting count, because this call also takes blocks that existed before
    // the test. Pointers such as second must not be used after it.
    EXPECT_EQ(manager.GetTextBlockCount(), 0u);
    EXPECT_EQ(Refs(L'a'), 0);
}

using Lines = std::vector<std::vector<std::size_t>>;

// Bit 0x1 forces a single line even together with 0x2. Bit 0x2 breaks at line feeds only and
// outranks 0x4, which breaks at line feeds and at the box width. With neither 0x2 nor 0x4 the text
// stays on one line.
TEST_F(TextBlockTest, LayoutBreaksLinesByTheFormat) {
    const int spacing = font_->GetLineSpacing();
    const int m = Advance(L'M');
    // The box widths below are built from this advance; at zero the wrapping cases would prove
    // nothing.
    ASSERT_GT(m, 0);
    const int lf = Advance(L'\n');
    // For wrapping, take m as 14: the box is 4 * 14 + 7 = 63 wide, four glyphs reach 56 and fit,
    // and the fifth would reach 70, so it starts a new line. A line feed that breaks a line
    // belongs to no line and adds no width; on a single line it is laid out like other glyphs.
    // Empty text has no line under 0x2 but one empty line under 0x1, which gives it a height.
    const struct {
        const wchar_t* text;
        std::uint32_t format;
        int boxWidth;
        Lines lines;
        int width; // of the widest line
    } cases[] = {
        {L"MM\nMM", 0x2, 0, {{0, 1}, {3, 4}}, 2 * m},
        {L"MM\nMM", 0x1 | 0x2, 0, {{0, 1, 2, 3, 4}}, 4 * m + lf},       // single line: the line feed takes its advance
        {L"MM\nMM", 0x8, 0, {{0, 1, 2, 3, 4}}, 4 * m + lf},             // neither 0x2 nor 0x4: single line
        {L"MMMMM", 0x4, 4 * m + m / 2, {{0, 1, 2, 3}, {4}}, 4 * m},     // wraps before the fifth glyph
        {L"MMMMM", 0x2 | 0x4, 4 * m + m / 2, {{0, 1, 2, 3, 4}}, 5 * m}, // line feeds only
        {L"MM", 0x4, m - 1, {{}, {0}, {1}}, m},                         // wider than the box: an empty line first
        {L"M\nM", 0x4, 100, {{0}, {2}}, m},
        {L"MM\n", 0x2, 0, {{0, 1}}, 2 * m}, // no empty last line
        {L"", 0x2, 0, {}, 0},
        {L"", 0x1, 0, {{}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format << " width " << c.boxWidth);
        CHUDTextBlock* block = NewBlock(c.text);
        block->SetFormat(c.format);
        block->SetSize(HUD_SIZE(c.boxWidth, 40));
        // Asking for the size brings the layout up to date, so it has to come before the lines and
        // pen positions are read.
        const HUD_SIZE size = block->GetTextSize();
        EXPECT_EQ(LineGlyphs(*block), c.lines);
        EXPECT_EQ(size, HUD_SIZE(c.width, static_cast<int>(c.lines.size()) * spacing));
        // Pen positions run along each line from x 0, one line spacing lower per line.
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            // Pen positions leave out the alignment offset, which is kept per line. An empty first
            // line still takes up height: for "MM" in a box narrower than one glyph, glyph 0 sits
            // at y = spacing.
            int x = 0;
            for (std::size_t g : c.lines[l]) {
                EXPECT_EQ(block->GetGlyphPos(g), HUD_POSITION(x, static_cast<int>(l) * spacing));
                x += block->GetGlyph(g)->GetAdvance();
            }
        }
        CHUDManager_Instance().ReleaseTextBlock(block);
    }
}

TEST_F(TextBlockTest, ALineStartingWithInkLeftOfThePenStartsThatMuchFurtherRight) {
    // "j" hooks left of its pen in the test font; at a line's start its ink would fall outside the box.
    CHUDTextBlock* block = NewBlock(L"jj\nMj");
    block->SetFormat(0x2);
    block->SetSize(HUD_SIZE(200, 60));
    // Called for its effect: it makes the glyphs and the layout that the next lines read.
    block->GetTextSize();
    // A negative offset puts ink left of the pen. With an offset of -2 the hook is 2: the first
    // "j" moves to x 2, the second follows at 2 plus one advance, and the line is 2 wider than its
    // advances.
    const int hook = -block->GetGlyph(0)->GetOffset().x;
    if (hook <= 0) {
        CHUDManager_Instance().ReleaseTextBlock(block);
        GTEST_SKIP() << "the font's \"j\" starts at its pen";
    }
    const int j = Advance(L'j');
    EXPECT_EQ(block->GetGlyphPos(0).x, hook);
    EXPECT_EQ(block->GetGlyphPos(1).x, hook + j) << "only a line's first glyph moves";
    EXPECT_EQ(block->GetGlyphPos(3).x, 0) << "a line starting with \"M\" stays at the box's edge";
    EXPECT_EQ(block->GetLines()[0].width, hook + 2 * j);
    CHUDManager_Instance().ReleaseTextBlock(block);
}

TEST_F(TextBlockTest, AlignmentOffsetsTheLinesInTheBox) {
    const int m = Advance(L'M');
    const int i = Advance(L'i');
    const int h = font_->GetLineSpacing();
    // Bits 0x80 and 0x400 give the same place as no alignment bits. 0x100 centres and 0x200
    // right-aligns each line by its own width; 0x800 and 0x1000 centre and bottom-align using the
    // height of the whole text, so both lines share one y. With m as 14, "MM" is 28 wide and
    // centred in 100 at (100 - 28) / 2 = 36. In a box 1 wide, -27 / 2 gives -13, where rounding
    // down would give -14.
    const struct {
        std::uint32_t format;
        HUD_SIZE box;
        std::vector<HUD_POSITION> offsets; // per line
    } cases[] = {
        {0x2, {100, 50}, {{0, 0}, {0, 0}}},
        {0x2 | 0x80 | 0x400, {100, 50}, {{0, 0}, {0, 0}}},
        {0x2 | 0x100 | 0x800, {100, 50}, {{(100 - 2 * m) / 2, (50 - 2 * h) / 2}, {(100 - i) / 2, (50 - 2 * h) / 2}}},
        {0x2 | 0x200 | 0x1000, {100, 50}, {{100 - 2 * m, 50 - 2 * h}, {100 - i, 50 - 2 * h}}},
        // A box smaller than the text: negative offsets, halves rounded toward zero.
        {0x2 | 0x100 | 0x800, {1, 1}, {{(1 - 2 * m) / 2, (1 - 2 * h) / 2}, {(1 - i) / 2, (1 - 2 * h) / 2}}},
        {0x2 | 0x200 | 0x1000, {0, 0}, {{-2 * m, -2 * h}, {-i, -2 * h}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CHUDTextBlock* block = NewBlock(L"MM\ni");
        block->SetFormat(c.format);
        block->SetSize(c.box);
        block->GetTextSize();
        ASSERT_EQ(block->GetLines().size(), c.offsets.size());
        for (std::size_t l = 0; l < c.offsets.size(); ++l) {
            // The line offset holds only the alignment. The second line's drop by one spacing is
            // in its glyph positions, so a drawer has to add both.
            EXPECT_EQ(HUD_POSITION(block->GetLines()[l].x, block->GetLines()[l].y), c.offsets[l]) << l;
        }
        CHUDManager_Instance().ReleaseTextBlock(block);
    }
    // Makes sure the small box really produced a negative half; an advance of 1 would give -1 / 2
    // = 0 and leave the rounding untested.
    EXPECT_LT((1 - 2 * m) / 2, 0);
}

TEST_F(TextBlockTest, OnlyLayoutChangesLayOutAgainAndGlyphsTakeTheBlocksSettings) {
    CHUDTextBlock* block = NewBlock(L"ab\ncd");
    block->SetFormat(0x2);
    Draw(*block);
    std::uint32_t layouts = block->GetLayoutCount();
    // The changes pile up on one block, so their order matters: each is compared with the settings
    // left by the one before. The wrap bit asks for a new layout even though 0x2 outranks it and
    // the lines come out the same. The same-size row works because the block has not been given a
    // size yet.
    const struct {
        const char* change;
        void (*apply)(CHUDTextBlock&);
        bool relayout;
    } changes[] = {
        {"same format", [](CHUDTextBlock& b) { b.SetFormat(0x2); }, false},
        {"decoration bit", [](CHUDTextBlock& b) { b.SetFormat(0x2 | 0x2000); }, false},
        {"wrap bit", [](CHUDTextBlock& b) { b.SetFormat(0x2 | 0x2000 | 0x4); }, true},
        {"alignment", [](CHUDTextBlock& b) { b.SetFormat(0x2 | 0x2000 | 0x4 | 0x100); }, true},
        {"same size", [](CHUDTextBlock& b) { b.SetSize(HUD_SIZE()); }, false},
        {"size", [](CHUDTextBlock& b) { b.SetSize(HUD_SIZE(300, 20)); }, true},
        {"colours",
         [](CHUDTextBlock& b) {
             b.SetColor(0xFF112233);
             b.SetShadowColor(0xFF445566);
         },
         false},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.apply(*block);
        Draw(*block);
        EXPECT_EQ(block->GetLayoutCount(), layouts + (c.relayout ? 1u : 0u));
        // Takes the new count as the base for the next change, so a relayout is charged only to
        // the change that caused it.
        layouts = block->GetLayoutCount();
    }
    // The text was not changed since the first draw, and the colours arrived without a new layout,
    // so glyph settings must be kept current separately from layout.
    for (std::size_t g = 0; g < block->GetGlyphCount(); ++g) {
        EXPECT_EQ(block->GetGlyph(g)->format, 0x2u | 0x2000u | 0x4u | 0x100u);
        EXPECT_EQ(block->GetGlyph(g)->textColour, 0xFF112233u);
        EXPECT_EQ(block->GetGlyph(g)->shadowColour, 0xFF445566u);
    }

    // A new font reaches only glyphs made afterwards.
    CHUDFontStyle other = style_;
    other.id = 7;
    block->SetFont(other);
    EXPECT_FALSE(block->IsLayoutNeeded());
    EXPECT_EQ(block->GetGlyph(0)->fontStyle.id, 10000);
    // Changing the text drops the old glyphs, so the next draw makes new ones with the style set
    // last. The block's format carries over to them.
    block->SetText(L"xy");
    Draw(*block);
    EXPECT_EQ(block->GetGlyph(0)->fontStyle.id, 7);
    EXPECT_EQ(block->GetGlyph(0)->format, 0x2u | 0x2000u | 0x4u | 0x100u);
}

TEST_F(TextBlockTest, CharSizesAnswerAdvanceAndHeightOfEachCharacter) {
    const int h = font_->GetLineSpacing();
    CHUDTextBlock* block = NewBlock(L"M\ni");
    // Height is the font's line spacing, not the height of the character's ink.
    EXPECT_EQ(block->GetCharSize(0), HUD_SIZE(Advance(L'M'), h)); // glyphs made on the first query
    EXPECT_EQ(block->GetGlyphCount(), 3u);
    EXPECT_EQ(block->GetCharSize(2), HUD_SIZE(Advance(L'i'), h));
    EXPECT_EQ(block->GetCharSize(1), HUD_SIZE(Advance(L'\n'), h)); // format 8: the line feed is a glyph
    // With 0x2 the line feed ends a line instead of taking space, so its size becomes empty. Index
    // 3 is the first past the three characters; it and negative indexes also answer an empty size
    // rather than failing.
    block->SetFormat(0x8 | 0x2);
    EXPECT_EQ(block->GetCharSize(1), HUD_SIZE());
    EXPECT_EQ(block->GetCharSize(3), HUD_SIZE());
    EXPECT_EQ(block->GetCharSize(-1), HUD_SIZE());
}

TEST_F(TextBlockTest, DrawPutsOneQuadPerGlyphAtOriginLineOffsetAndPen) {
    CHUDTextBlock* block = NewBlock(L"ab\nc");
    // Right alignment gives the two lines different x offsets, so a draw that ignores the line
    // offset or uses the wrong line's would show up.
    block->SetFormat(0x2 | 0x200);
    block->SetSize(HUD_SIZE(200, 100));
    block->Draw(HUD_POSITION(10, 20), HUD_RECT(0, 0, 1024, 768));
    EXPECT_EQ(renderer.GetPendingCount(3), 3);
    // Quads wait in the renderer until this call; prim.submissions is read only afterwards. Four
    // vertices make one quad, and the first of them is its top left corner.
    renderer.Flush();
    std::vector<std::pair<int, int>> drawn;
    for (const auto& s : prim.submissions)
        for (std::size_t v = 0; v < s.verts.size(); v += 4)
            drawn.emplace_back(static_cast<int>(s.verts[v].x), static_cast<int>(s.verts[v].y));
    std::vector<std::pair<int, int>> expected;
    // Index 2 is the line feed, which draws nothing; index 3 is the only glyph on the second line.
    for (std::size_t g : {0u, 1u, 3u}) {
        const auto& line = block->GetLines()[g == 3 ? 1 : 0];
        const CHUDGlyph* glyph = block->GetGlyph(g);
        expected.emplace_back(10 + line.x + block->GetGlyphPos(g).x + glyph->GetOffset().x,
                              20 + line.y + block->GetGlyphPos(g).y + glyph->GetOffset().y);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(TextBlockTest, ClippedTextDrawsEveryPassThatMeetsTheClipAndNothingElse) {
    style_.shadow = 1;
    // The shadow is moved straight down, so a strip exists just under the letters that the shadow
    // reaches and the letters do not. That is where clipping by the glyph's own rectangle alone
    // would lose the shadow.
    style_.shadowOffset = HUD_POSITION(0, 3);
    CHUDTextBlock* block = NewBlock(L"ab\nc");
    block->SetFormat(0x8 | 0x2);
    block->SetSize(HUD_SIZE(200, 100));
    const HUD_POSITION origin(10, 20);
    block->Draw(origin, HUD_RECT(0, 0, 1024, 768));
    // Three characters with two passes make 6 quads, at two triangles each: 12.
    EXPECT_EQ(renderer.GetTriangleCount(), 2 * 6); // shadow and glyph of three characters
    renderer.Flush();

    // Quads a clip should keep: a glyph pass and its shadow pass per character.
    const auto expected = [&](const HUD_RECT& clip) {
        int count = 0;
        for (std::size_t g : {0u, 1u, 3u}) {
            const auto& line = block->GetLines()[g == 3 ? 1 : 0];
            const CHUDGlyph* glyph = block->GetGlyph(g);
            const HUD_POSITION pen(origin.x + line.x + block->GetGlyphPos(g).x,
                                   origin.y + line.y + block->GetGlyphPos(g).y);
            // 0 is the glyph pass and 3 its shadow, matching the y of shadowOffset; a change to
            // that offset must be made here too.
            for (int shift : {0, 3}) {
                HUD_RECT quad(pen.x + glyph->GetOffset().x, pen.y + glyph->GetOffset().y + shift, glyph->GetQuadWidth(),
                              glyph->GetQuadHeight());
                count += CHUDRenderer::ClipRect(quad, clip) ? 1 : 0;
            }
        }
        return count;
    };
    // A band just below the first line's glyphs meets only their shadows; bands above and beside the
    // text meet nothing; a band over the second line meets only its character.
    const CHUDGlyph* b = block->GetGlyph(1);
    // The bottom edge of "b" on screen. Its shadow ends 3 lower, so a band 2 high starting here
    // lies within the rows the shadow's quad adds.
    const int bodyBottom =
        origin.y + block->GetLines()[0].y + block->GetGlyphPos(1).y + b->GetOffset().y + b->GetQuadHeight();
    const int secondTop = origin.y + block->GetLines()[1].y + block->GetGlyphPos(3).y;
    for (const HUD_RECT& clip : {HUD_RECT(0, bodyBottom, 1024, 2), HUD_RECT(0, 0, 1024, origin.y),
                                 HUD_RECT(0, 0, origin.x, 768), HUD_RECT(0, secondTop, 1024, 100)}) {
        // The triangle count builds up over draws, so it is cleared to measure this clip alone.
        renderer.ResetCount();
        block->Draw(origin, clip);
        EXPECT_EQ(renderer.GetTriangleCount(), 2 * expected(clip)) << clip.pos.y << " " << clip.size.height;
        renderer.Flush();
    }
    // Keeps the loop from passing by comparing zero with zero: the band under the letters must
    // keep something, and the one above the text must keep nothing.
    EXPECT_GT(expected(HUD_RECT(0, bodyBottom, 1024, 2)), 0);
    EXPECT_EQ(expected(HUD_RECT(0, 0, 1024, origin.y)), 0);
}

// A block drawn again keeps the quads of its last draw only while nothing they depend on changed: after
// each change its next draw hands over exactly what a new block with the same settings draws (places,
// texture coordinates, colours, depths, textures), and unchanged draws lay nothing out again.
TEST_F(TextBlockTest, AKeptBlockDrawsWhatANewBlockDrawsAfterEveryChange) {
    style_.shadow = 1;
    style_.shadowOffset = HUD_POSITION(1, 1);
    // The defaults are the settings before a change. A case edits a copy of them, so cases do not
    // influence one another.
    struct State {
        std::wstring text = L"Kept ab\ncd";
        std::uint32_t format = 0x8 | 0x2;
        std::uint32_t colour = 0xFFFFFFFF, shadow = 0xFF000000;
        HUD_SIZE size = HUD_SIZE(200, 100);
        HUD_POSITION origin = HUD_POSITION(10, 20);
        HUD_RECT clip = HUD_RECT(0, 0, 1024, 768);
    };
    // Sends the complete state again, including values that did not change. The "nothing" case
    // therefore also proves that setting equal values does not cause a new layout.
    const auto apply = [](CHUDTextBlock& block, const State& st) {
        block.SetText(st.text);
        block.SetFormat(st.format);
        block.SetColor(st.colour);
        block.SetShadowColor(st.shadow);
        block.SetSize(st.size);
    };
    // What one draw hands to the engine.
    const auto draw = [&](CHUDTextBlock& block, const State& st) {
        // Depth is part of the comparison, so each draw starts from the same value; old
        // submissions are cleared so that only this draw is collected.
        renderer.SetDepth(1.0f);
        prim.submissions.clear();
        block.Draw(st.origin, st.clip);
        renderer.Flush();
        // One entry per vertex: texture, position, depth, texture coordinates and colour. The
        // colour is packed with alpha highest, so a 0xFF, r 0x20, g 0xC0, b 0x40 becomes
        // 0xFF20C040, the form the setters take.
        std::vector<std::tuple<long long, float, float, float, float, float, std::uint32_t>> out;
        for (const auto& s : prim.submissions)
            for (const auto& v : s.verts)
                out.emplace_back(s.texture, v.x, v.y, v.z, v.u, v.v,
                                 (std::uint32_t(v.a) << 24) | (v.r << 16) | (v.g << 8) | v.b);
        return out;
    };
    // The box size case also turns on centring, since a wider or narrower box would not move
    // left-aligned text. The clip case starts inside the text, at (15, 24) against an origin of
    // (10, 20), so quads are cut rather than merely kept or dropped.
    const struct {
        const char* what;
        void (*change)(State&);
    } cases[] = {
        {"nothing", [](State&) {}},
        {"colour", [](State& st) { st.colour = 0xFF20C040; }},
        {"shadow colour", [](State& st) { st.shadow = 0x80FF0000; }},
        {"underline", [](State& st) { st.format |= 0x2000; }},
        {"layout bits", [](State& st) { st.format = 0x8 | 0x1 | 0x200; }},
        {"origin", [](State& st) { st.origin = HUD_POSITION(33, 7); }},
        {"clip cutting the text", [](State& st) { st.clip = HUD_RECT(15, 24, 20, 9); }},
        {"text", [](State& st) { st.text = L"Other\ntext"; }},
        {"box size", [](State& st) { st.size = HUD_SIZE(60, 50); st.format |= 0x100; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        State st;
        CHUDTextBlock* kept = NewBlock(st.text.c_str());
        apply(*kept, st);
        const auto first = draw(*kept, st);
        // Without this, a block that draws nothing would match a new block that also draws
        // nothing.
        ASSERT_FALSE(first.empty());
        const std::uint32_t layouts = kept->GetLayoutCount();
        c.change(st);
        apply(*kept, st);
        const auto again = draw(*kept, st);
        CHUDTextBlock* fresh = NewBlock(st.text.c_str());
        apply(*fresh, st);
        EXPECT_EQ(again, draw(*fresh, st));
        // A third draw with no change in between must repeat the second, which catches kept quads
        // that were stored wrongly while being rebuilt.
        EXPECT_EQ(draw(*kept, st), again); // and kept from then on
        if (std::string(c.what) == "nothing") {
            EXPECT_EQ(again, first);
            EXPECT_EQ(kept->GetLayoutCount(), layouts);
        }
        CHUDManager_Instance().ReleaseAllTextBlocks();
    }
}

} // namespace

namespace {

TEST_F(TextBlockTest, ABlocksGlyphPassesGoOverAsOneCallPerRunOfAPageCutByItsLines) {
    using Kind = HUDDrawRecording::Kind;
    // Neighbouring quads on one texture page merge into one call, and a line rectangle ends the
    // run. Outlined, three glyphs with nine outline passes and one fill give 30 records in one
    // call. Shadowed and underlined, three glyphs with two passes give six quads, each followed by
    // its rectangle, so twelve calls of one record.
    const struct {
        const char* what;
        std::uint8_t outline, shadow;
        std::uint32_t format;
        std::vector<std::pair<Kind, std::uint32_t>> calls; // kind, records
    } cases[] = {
        {"plain", 0, 0, 0x8, {{Kind::kTextQuads, 3}}},
        // Nine outline passes and the fill of each glyph, in the order drawn.
        {"outlined", 1, 0, 0x8, {{Kind::kTextQuads, 30}}},
        // Each line rectangle keeps its place between the quads drawn before and after it.
        {"shadow, underlined", 0, 1, 0x8 | 0x2000,
         {{Kind::kTextQuads, 1}, {Kind::kFillRects, 1}, {Kind::kTextQuads, 1}, {Kind::kFillRects, 1},
          {Kind::kTextQuads, 1}, {Kind::kFillRects, 1}, {Kind::kTextQuads, 1}, {Kind::kFillRects, 1},
          {Kind::kTextQuads, 1}, {Kind::kFillRects, 1}, {Kind::kTextQuads, 1}, {Kind::kFillRects, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are set in each case because style_ keeps its values from the case before,
        // and they are set before NewBlock passes the style on.
        style_.outline = c.outline;
        style_.shadow = c.shadow;
        style_.shadowOffset = HUD_POSITION(1, 1);
        CHUDTextBlock* block = NewBlock(L"abc");
        block->SetFormat(c.format);
        block->SetSize(HUD_SIZE(200, 40));
        // The renderer is given a pointer to this object, so it has to live until EndRecording.
        HUDDrawRecording recording;
        renderer.BeginRecording(&recording);
        Draw(*block);
        renderer.EndRecording();
        std::vector<std::pair<Kind, std::uint32_t>> calls;
        for (const HUDDrawRecording::Call& call : recording.calls) {
            calls.emplace_back(call.kind, call.count);
            if (call.kind == Kind::kTextQuads) {
                // The glyphs share the font's first page, so no run is cut by a page change and
                // the expected counts depend on line rectangles alone.
                EXPECT_EQ(call.texture, font_->GetPages()[0]);
            }
        }
        EXPECT_EQ(calls, c.calls);
        renderer.Flush();
        CHUDManager_Instance().ReleaseAllTextBlocks();
    }
}

} // namespace
