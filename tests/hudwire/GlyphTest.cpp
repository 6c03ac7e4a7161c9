/*
 * Checks how a glyph turns its style, format bits and two console variables into quads, and where
 * it stands on its line. A test sets the variables, builds a glyph with Glyph(), draws it, and
 * then reads the renderer's counts or the batch recorded on a flush. The font, the style pointing
 * to it and the current glyph belong to the fixture.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RendererTestEnv.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDGlyphEntry.h"
#include "hudlib/HUDGlyph.h"

namespace {

// The tests need this font on the machine; without it the assertion in SetUp ends each test before
// its body.
const char kDejaVuFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GlyphTest : public RendererTestEnv {
protected:
    void SetUp() override {
        RendererTestEnv::SetUp();
        font_ = std::make_unique<CHUDFont>(kDejaVuFont, 16, false, false, 0);
        ASSERT_EQ(font_->IsInitialised(), 1);
        style_.font = font_.get();
    }

    void TearDown() override {
        // The glyph's copied style holds a plain pointer to the font, so the glyph goes first.
        glyph_.reset();
        font_.reset();
        RendererTestEnv::TearDown();
    }

    // Console variables that exist, by name; the manager looks their handles up when hooks come in.
    void SetVariables(std::map<std::string, float> values) {
        // Kept in a member because the hooks read the values after this function has returned.
        values_ = std::move(values);
        CHUDEngineHooks hooks;
        hooks.findConsoleVariable = [this](const char* name) -> engine::HCONSOLEVAR {
            ++lookups_;
            const auto it = values_.find(name);
            // Handle 0 means that the variable does not exist. Any name but DrawFont gets 2 and is
            // read back as DrawFontMode, so the map may hold only these two names.
            return it == values_.end() ? 0 : (std::string(name) == "DrawFont" ? 1 : 2);
        };
        hooks.consoleVariableFloat = [this](engine::HCONSOLEVAR handle) {
            return values_[handle == 1 ? "DrawFont" : "DrawFontMode"];
        };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }

    // Each call destroys the glyph made before it, so a reference from an earlier call must not be
    // used again.
    CHUDGlyph& Glyph(std::uint32_t format, std::uint8_t outline, std::uint8_t shadow) {
        glyph_ = std::make_unique<CHUDGlyph>();
        style_.outline = outline;
        style_.shadow = shadow;
        style_.shadowOffset = HUD_POSITION(2, 2);
        glyph_->fontStyle = style_;
        glyph_->SetChar(u'M');
        glyph_->format = format;
        glyph_->textColour = 0xFFFFFFFF;
        glyph_->shadowColour = 0xFF000000;
        return *glyph_;
    }

    std::unique_ptr<CHUDFont> font_;
    std::unique_ptr<CHUDGlyph> glyph_;
    CHUDFontStyle style_;
    std::map<std::string, float> values_;
    int lookups_ = 0;
};

TEST_F(GlyphTest, PassesByStyleModeAndSwitches) {
    const HUD_RECT screen(0, 0, 1024, 768);
    const struct {
        const char* what;
        std::map<std::string, float> variables;
        std::uint8_t outline, shadow;
        std::uint32_t format;
        // Glyph passes and line rectangles expected. A full outline is nine passes plus the fill,
        // which is also what an absent DrawFontMode gives; underline and strike-through with a
        // shadow make two rectangles each.
        int quads, rects;
    } cases[] = {
        {"plain", {}, 0, 0, 8, 1, 0},
        {"outline, full mode", {{"DrawFont", 1}, {"DrawFontMode", 1}}, 1, 0, 8, 10, 0},
        {"outline, simple mode", {{"DrawFontMode", 2}}, 1, 0, 8, 2, 0},
        {"shadow", {}, 0, 1, 8, 2, 0},
        {"outline wins over shadow", {}, 1, 1, 8, 10, 0},
        {"underline and strike-through", {}, 0, 1, 8 | 0x2000 | 0x4000, 2, 4},
        {"DrawFont 0 hides everything", {{"DrawFont", 0}}, 1, 1, 8 | 0x2000, 0, 0},
        {"DrawFont 2 hides everything", {{"DrawFont", 2}}, 0, 0, 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetVariables(c.variables);
        // Each quad or rectangle is two triangles: the underlined case expects 2 * (2 + 4) = 12.
        Glyph(c.format, c.outline, c.shadow).Draw(HUD_POSITION(100, 100), screen);
        // A pass over another texture's pass has that one drawn first: count what was submitted.
        EXPECT_EQ(renderer.GetTriangleCount(), 2 * (c.quads + c.rects));
        Reset();
    }
}

TEST_F(GlyphTest, GlyphsStandOnTheBaselineInsideTheirLine) {
    // The descender is added, so it counts as negative: a spacing of 19 and a descender of -4,
    // say, would put the baseline at 15.
    const int baseline = font_->GetLineSpacing() + font_->GetDescender();
    // The accented capital tests the room at the top of the line; the g has a part below the
    // baseline.
    for (const char16_t c : {u'M', u'g', u'x', u'\u00c9'}) {
        SCOPED_TRACE(static_cast<int>(c));
        CHUDGlyph glyph;
        glyph.fontStyle = style_;
        glyph.SetChar(c);
        const CHUDGlyphEntry* entry = glyph.GetEntry();
        ASSERT_NE(entry, nullptr);
        // The bitmap's top edge lies its top bearing above the baseline, inside the line.
        EXPECT_EQ(glyph.GetOffset().y, baseline + entry->top);
        EXPECT_GE(glyph.GetOffset().y, 0);
        EXPECT_LT(glyph.GetOffset().y, baseline);
    }
}

TEST_F(GlyphTest, OutlinedGlyphsSideBySideDrawFromOnePageInOneSubmissionInTheirOrder) {
    // Two outlined glyphs whose boxes overlap: each one's outline passes, then its fill, all from the glyph's
    // page (outline half below, glyph half above), handed over as one batch in the order they were drawn.
    SetVariables({});
    CHUDGlyph& first = Glyph(8, 1, 0);
    const CHUDGlyphEntry* entry = first.GetEntry();
    ASSERT_NE(entry, nullptr);
    const HUD_RECT screen(0, 0, 1024, 768);
    first.Draw(HUD_POSITION(100, 100), screen);
    // One pixel less than the advance brings the second box over the first.
    first.Draw(HUD_POSITION(100 + entry->advance - 1, 100), screen);
    CHUDManager_Instance().AttachDrawPrim(&prim);
    renderer.Flush();
    ASSERT_EQ(prim.submissions.size(), 1u);
    const RecordingDrawPrim::Submission& batch = prim.submissions[0];
    EXPECT_EQ(batch.texture, static_cast<long long>(entry->glyphTexture));
    // Two glyphs of ten passes each; quads 9 and 19 are the fills.
    ASSERT_EQ(batch.count, 20u);
    for (std::uint32_t q = 0; q < batch.count; ++q) {
        SCOPED_TRACE(q);
        // Four vertices make a quad, and the first is its top-left corner.
        const engine::PrimVertex& corner = batch.verts[4 * q];
        const bool fill = q % 10 == 9;
        EXPECT_EQ(corner.v, fill ? entry->vTop : entry->vOutline);
        EXPECT_EQ(corner.u, entry->uLeft);
        EXPECT_EQ(corner.r, fill ? 255 : 0);
        // Each pass lies in front of the one before.
        if (q > 0) {
            // This holds across the glyphs too: quad 10, the second glyph's first outline pass,
            // lies in front of quad 9, the first glyph's fill.
            EXPECT_LT(corner.z, batch.verts[4 * (q - 1)].z);
        }
    }
}

TEST_F(GlyphTest, ClipBitDropsQuadsOutsideTheClipAndTheSwitchesAreLookedUpOnce) {
    SetVariables({{"DrawFont", 1}});
    const HUD_RECT clip(0, 0, 50, 50);
    // Bit 8 asks for clipping and 0x2000 for an underline. Pending count 3 holds the glyph's quads
    // and count 1 the line's rectangle; both must stay empty here.
    Glyph(8 | 0x2000, 0, 0).Draw(HUD_POSITION(500, 500), clip);
    EXPECT_EQ(renderer.GetPendingCount(3), 0);
    EXPECT_EQ(renderer.GetPendingCount(1), 0);
    // Without bit 8 the same position, far outside the clip, still submits both.
    Glyph(0x2000, 0, 0).Draw(HUD_POSITION(500, 500), clip);
    EXPECT_EQ(renderer.GetPendingCount(3), 1);
    EXPECT_EQ(renderer.GetPendingCount(1), 1);
    // Partly inside: the quad is cut to the clip.
    Reset();
    CHUDGlyph& glyph = Glyph(8, 0, 0);
    glyph.Draw(HUD_POSITION(45, 10), clip);
    EXPECT_EQ(renderer.GetPendingCount(3), 1);
    // Drawn from about x = 45, the M would pass the clip's right edge, so its quad must end
    // exactly at 50.
    EXPECT_EQ(glyph.GetQuadPos().x + glyph.GetQuadSize().width, 50);
    for (int i = 0; i < 20; ++i) glyph.Draw(HUD_POSITION(10, 10), clip);
    // One lookup for each variable, made when the hooks came in. DrawFontMode was not found, yet
    // the draws do not ask for it again.
    EXPECT_EQ(lookups_, 2);
}

} // namespace
