/*
 * Exercises the font cache from finding a font file to the texels on its texture pages. Faces come
 * from a manager shared by the whole process, fonts cut glyph cells from pages and count the
 * references to each entry, and a glyph object holds one such reference. The tests take and
 * release entries, purge the unheld ones, and read the pages back through the fixture's in-memory
 * device. Because the face manager, the default font name and the system fonts folder outlive a
 * test, open faces are compared with a count taken at the start, and changed settings are saved
 * and put back.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontFace.h"
#include "hudlib/CHUDFontManager.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSystemFonts.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/DesCrypt.h"

namespace {

// The tests need these files at these absolute paths: some copy or read them, others compare
// family names or texels that only these fonts give.
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kDejaVuMono[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char kDejaVuSerif[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char kMicroHei[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Side of one half of a page in texels. A page texture is kPage wide and 2 * kPage high, so u is a
// fraction of kPage and v a fraction of twice that.
constexpr int kPage = CHUDFont::kPageSize;

// Fixture that reads font pages back from the memory device. A page holds two bytes per texel, row
// by row, with the glyph half first and the outline half kPage rows below, so the same x and y
// address a glyph texel and its outline counterpart.
class FontCacheTest : public HudFixture {
protected:
    // A texel of a page's glyph half (`firstRow` 0) or outline half (`firstRow` kPage); 0 outside the half.
    std::uint16_t Texel(HUDTexture texture, int x, int y, int firstRow = 0) const {
        const std::vector<std::uint8_t>* texels = device_.Texels(texture);
        // Callers probe one texel beyond the edges. Without the bounds check x = -1 would read the
        // end of the row before, and y = kPage the first outline row.
        if (!texels || x < 0 || y < 0 || x >= kPage || y >= kPage) return 0;
        std::uint16_t value = 0;
        std::memcpy(&value, texels->data() + (static_cast<std::size_t>(y + firstRow) * kPage + x) * 2, 2);
        return value;
    }

    // The bytes of a page's glyph half or outline half.
    std::vector<std::uint8_t> Half(HUDTexture texture, int firstRow) const {
        // The texture must exist on the device, since the result is dereferenced unchecked; Texel
        // returns 0 for an unknown one instead.
        const std::vector<std::uint8_t>& texels = *device_.Texels(texture);
        const std::size_t half = std::size_t(kPage) * kPage * 2, from = std::size_t(firstRow) * kPage * 2;
        return std::vector<std::uint8_t>(texels.begin() + std::ptrdiff_t(from), texels.begin() + std::ptrdiff_t(from + half));
    }

    static std::uint32_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
        // 32-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^32.
        // The order of bytes counts, so a glyph moved to another cell changes the hash too.
        std::uint32_t hash = 2166136261u;
        for (std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
        return hash;
    }

    // Every texel the font wrote lies in the cell of one of its entries: the glyph inside the
    // (maxAdvance + 1) x (lineHeight + 1) box at the cell origin, the outline (in the page's lower half) one
    // texel around it.
    void ExpectWritesInsideCells(const CHUDFont& font, const std::vector<CHUDGlyphEntry*>& entries, HUDTexture texture,
                                 bool outline) const {
        // Both loops below include their upper bound. With a cell at x = 1 and a maximum advance
        // of 14, the glyph box is columns 1 to 15 and the outline box 0 to 16; the next cell
        // starts at 18 and its outline at 17, so neighbouring boxes touch but never overlap.
        const int border = outline ? 1 : 0, firstRow = outline ? kPage : 0;
        std::vector<char> inside(kPage * kPage, 0);
        for (const CHUDGlyphEntry* e : entries) {
            for (int y = e->cellY - border; y <= e->cellY + font.GetLineHeight() + border; ++y) {
                for (int x = e->cellX - border; x <= e->cellX + font.GetMaxAdvance() + border; ++x) {
                    if (x >= 0 && y >= 0 && x < kPage && y < kPage) inside[y * kPage + x] = 1;
                }
            }
        }
        int outside = 0;
        for (int y = 0; y < kPage; ++y) {
            for (int x = 0; x < kPage; ++x) {
                // Any non-zero value counts as a write, so the grey empty value 0x0FFF outside a
                // cell is caught as well as ink. Stray texels are totalled to give one failure
                // instead of one for each texel.
                if (Texel(texture, x, y, firstRow) != 0 && !inside[y * kPage + x]) ++outside;
            }
        }
        EXPECT_EQ(outside, 0);
    }
};

TEST_F(FontCacheTest, FacesComeFromResourcesThenTheSystemFolderThenTheDefaultFont) {
    namespace fs = std::filesystem;
    fs::create_directories(PathOf("Fonts"));
    fs::create_directories(PathOf("sysfonts/sub"));
    fs::copy_file(kDejaVuSerif, PathOf("Fonts/Serif.ttf"));
    fs::copy_file(kDejaVuMono, PathOf("sysfonts/MonoFace.TTF"));
    // This test puts the default font only in a subfolder, so finding it by name takes a search
    // below the fonts folder itself.
    fs::copy_file(kDejaVu, PathOf("sysfonts/sub/DejaVuSans.ttf"));
    const std::string previousFolder = HUDSystemFonts::FontsFolder();
    HUDSystemFonts::SetFontsFolder(PathOf("sysfonts"));
    const std::string previousDefault = CHUDManager_Instance().GetDefaultFontName();

    // Each row ends at a later step of the search. "serif.TTF" matches Fonts/Serif.ttf despite its
    // case, the Windows path is found by its last component in the system folder, "Nothing.ttf"
    // falls back to the default font, and with "Gone.ttf" as default there is no face left. `oops`
    // expects the message for a miss in the system folder, `createFailed` the one for a failed
    // fallback.
    struct Case {
        const char* file;
        const char* defaultFont;
        const char* family; // null: no face
        bool oops;
        bool createFailed;
    } cases[] = {
        {"serif.TTF", "DejaVuSans.ttf", "DejaVu Serif", false, false},
        {"C:\\Windows\\Fonts\\monoface.ttf", "DejaVuSans.ttf", "DejaVu Sans Mono", false, false},
        {"Nothing.ttf", "DejaVuSans.ttf", "DejaVu Sans", true, false},
        {"Nothing.ttf", "Gone.ttf", nullptr, true, true},
    };
    CHUDFontManager& manager = CHUDFontManager_Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CHUDManager_Instance().Init(1024, 768, c.defaultFont);
        // Emptied for each case, so a message found below belongs to this case and a missing one
        // is really missing.
        WriteFile("HudDebugMsg.log", "");
        const std::size_t open = manager.OpenFaceCount();
        CHUDFontFace* face = manager.AcquireFace(c.file);
        const std::string log = ReadFile("HudDebugMsg.log");
        // Checked in both directions: the message must also be absent when an earlier step found
        // the face.
        EXPECT_EQ(log.find("Oops....attempt to find Font face (" + std::string(c.file) +
                           ") in system fonts dir fail.\n") != std::string::npos,
                  c.oops);
        EXPECT_EQ(log.find("Error! Create Font face (" + std::string(c.file) + ") failed.\n") != std::string::npos,
                  c.createFailed);
        if (!c.family) {
            EXPECT_EQ(face, nullptr);
            EXPECT_EQ(manager.OpenFaceCount(), open);
            continue;
        }
        ASSERT_NE(face, nullptr);
        EXPECT_STREQ(face->FamilyName(), c.family);
        // The key is the name asked for, not the file found: the third case gives a DejaVu Sans
        // face under "Nothing.ttf".
        EXPECT_EQ(face->Key(), c.file);
        // A second request returns the same face and adds a reference, so the first release leaves
        // it open and the second closes it.
        EXPECT_EQ(manager.AcquireFace(c.file), face);
        manager.ReleaseFace(face);
        EXPECT_EQ(manager.OpenFaceCount(), open + 1);
        manager.ReleaseFace(face);
        EXPECT_EQ(manager.OpenFaceCount(), open);
    }
    CHUDManager_Instance().Init(1024, 768, previousDefault.c_str());
    HUDSystemFonts::SetFontsFolder(previousFolder);
}

TEST_F(FontCacheTest, FontsOfOneFileShareTheFaceAndSetTheirSizeBeforeEachLoad) {
    CHUDFontManager& manager = CHUDFontManager_Instance();
    const std::size_t open = manager.OpenFaceCount();
    {
        // The inner scope destroys both fonts before the last count, which shows that the shared
        // face closes with its last user.
        CHUDFont small(kDejaVu, 12, false, false, 0);
        CHUDFont large(kDejaVu, 14, false, false, 0);
        ASSERT_TRUE(small.IsInitialised() && large.IsInitialised());
        EXPECT_EQ(manager.OpenFaceCount(), open + 1);
        // The calls alternate between the sizes on purpose. If the shared face kept the size of
        // its last load, small's M would be loaded at 14 right after large's W, m12 would equal
        // m14, and the comparison below would fail.
        const int w12 = small.GetGlyph(L'W')->advance;
        const int w14 = large.GetGlyph(L'W')->advance;
        const int m12 = small.GetGlyph(L'M')->advance;
        const int m14 = large.GetGlyph(L'M')->advance;
        EXPECT_LT(w12, w14);
        EXPECT_LT(m12, m14);
        EXPECT_EQ(small.GetGlyph(L'M')->lineSpacing, small.GetLineSpacing());
        EXPECT_EQ(large.GetGlyph(L'Q')->lineSpacing, large.GetLineSpacing());
    }
    EXPECT_EQ(manager.OpenFaceCount(), open);

    // No face at all (nor a default font): the font stays uninitialised and holds nothing.
    const std::string previousDefault = CHUDManager_Instance().GetDefaultFontName();
    // An empty default name removes the last fallback, so a missing file really ends without a
    // face.
    CHUDManager_Instance().Init(1024, 768, "");
    EXPECT_FALSE(CHUDFont("/no/such/font.ttf", 12, false, false, 0).IsInitialised());
    EXPECT_EQ(manager.OpenFaceCount(), open);
    CHUDManager_Instance().Init(1024, 768, previousDefault.c_str());
}

TEST_F(FontCacheTest, GlyphsAreCountedPurgedAndTheirCellsReused) {
    CHUDFont font(kDejaVu, 12, false, false, 0);
    ASSERT_TRUE(font.IsInitialised());
    font.ReleaseGlyph(L'Z'); // never requested: nothing happens

    CHUDGlyphEntry* a = font.GetGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(font.GetGlyph(L'A'), a);
    // Each GetGlyph call adds a reference, also when it returns an existing entry, and needs its
    // own ReleaseGlyph.
    EXPECT_EQ(a->references, 2);
    // Cells start at (1, 1), which leaves row 0 and column 0 for the outline one texel around the
    // glyph. The texture coordinate points at the texel's centre, hence 1.5 / kPage for column 1.
    EXPECT_EQ(a->cellX, 1);
    EXPECT_EQ(a->cellY, 1);
    EXPECT_FLOAT_EQ(a->uLeft, 1.5f / kPage);
    EXPECT_EQ(a->quadWidth, a->advance);
    EXPECT_EQ(a->quadHeight, a->lineSpacing);
    EXPECT_FLOAT_EQ(a->uSize, static_cast<float>(a->advance) / kPage);
    font.ReleaseGlyph(L'A');
    font.ReleaseGlyph(L'A');
    EXPECT_EQ(a->references, 0);
    EXPECT_EQ(font.GetGlyph(L'A'), a); // unheld entries are served again without rendering
    font.ReleaseGlyph(L'A');

    CHUDGlyphEntry* b = font.GetGlyph(L'B');
    // A cell is the maximum advance plus 3 wide: one column that completes the glyph box and two
    // for the facing outline borders.
    EXPECT_EQ(b->cellX, 1 + font.GetMaxAdvance() + 3);
    // A has no references and B still has one, so just A's entry is queued for reuse.
    font.Purge();
    EXPECT_EQ(font.FreeCount(), 1u);

    // Copied now because the entry is reused in place: after C is requested, `a` and `c` are the
    // same object and comparing them would prove nothing.
    const float u = a->uLeft, v = a->vTop;
    const HUDTexture glyphTexture = a->glyphTexture;
    // The outline lies in the same page, kPage rows below the glyph.
    EXPECT_EQ(a->vOutline, v + 0.5f);
    EXPECT_EQ(device_.Texels(glyphTexture)->size(), std::size_t(kPage) * (2 * kPage) * 2);
    CHUDGlyphEntry* c = font.GetGlyph(L'C');
    EXPECT_EQ(c, a); // the freed entry, now for another code
    EXPECT_EQ(c->code, L'C');
    EXPECT_EQ(c->references, 1);
    EXPECT_FLOAT_EQ(c->uLeft, u);
    EXPECT_FLOAT_EQ(c->vTop, v);
    EXPECT_EQ(c->glyphTexture, glyphTexture);
    EXPECT_EQ(c->vOutline, v + 0.5f);
    EXPECT_EQ(font.FreeCount(), 0u);

    // B and C are both held and the free list is empty, so A cannot get its old cell back and
    // takes the next unused one on the same page.
    CHUDGlyphEntry* again = font.GetGlyph(L'A'); // purged: a new entry in a new cell
    EXPECT_NE(again->cellX, 1);
    EXPECT_EQ(font.GetPageCount(), 1);
    EXPECT_FALSE(device_.IsMapped(glyphTexture));

    // Codes far apart in the same low bits each find their own entry, however often they are asked for.
    for (const std::uint16_t base : {0x0061, 0x0161, 0x0561}) {
        // The codes of a pair differ only above their low 12 bits, such as 0x0061 and 0x1061, and
        // all six share the low byte 0x61. A lookup that compared only low bits would return the
        // wrong entry.
        CHUDGlyphEntry* first = font.GetGlyph(base);
        CHUDGlyphEntry* other = font.GetGlyph(static_cast<std::uint16_t>(base + 0x1000));
        EXPECT_EQ(font.GetGlyph(base), first);
        EXPECT_EQ(font.GetGlyph(static_cast<std::uint16_t>(base + 0x1000)), other);
        EXPECT_EQ(first->code, base);
        EXPECT_EQ(other->code, base + 0x1000);
        EXPECT_EQ(first->references, 2);
    }

    // A page that cannot be made gives a blank glyph, and the next new glyph tries again.
    CHUDFont retry(kDejaVu, 12, false, false, 0);
    // The blank entry still carries the maximum advance and the line height, so text keeps its
    // spacing, while a quad width of 0 draws nothing. The failed page is not counted, which leaves
    // the next new glyph free to make one.
    device_.FailNextMakes(1);
    CHUDGlyphEntry* blank = retry.GetGlyph(L'x');
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->IsBlank());
    EXPECT_EQ(blank->advance, retry.GetMaxAdvance());
    EXPECT_EQ(blank->lineSpacing, retry.GetLineHeight());
    EXPECT_EQ(blank->quadWidth, 0);
    EXPECT_EQ(retry.GetPageCount(), 0);
    EXPECT_FALSE(retry.GetGlyph(L'y')->IsBlank());
    EXPECT_EQ(retry.GetPageCount(), 1);
}

TEST_F(FontCacheTest, CellsFillRowsThenPagesUpToTenThenGlyphsGoBlankUntilCellsAreFreed) {
    CHUDFont font(kDejaVu, 20, false, false, 0);
    ASSERT_TRUE(font.IsInitialised());
    // The gap of 3 repeats the cell spacing between rows as well as columns; the position checks
    // below rely on it.
    const int cellWidth = font.GetMaxAdvance() + 3, cellHeight = font.GetLineHeight() + 3;
    std::vector<CHUDGlyphEntry*> held;
    std::uint16_t code = 0x100;
    CHUDGlyphEntry* blank = nullptr;
    // The upper limit ends the loop even if no blank glyph ever comes, and the assertion after it
    // then fails.
    while (!blank && code < 0xD000) {
        CHUDGlyphEntry* e = font.GetGlyph(code++);
        ASSERT_NE(e, nullptr);
        if (e->IsBlank()) {
            blank = e;
            break;
        }
        // Glyphs on the same page must follow each other along a row or start the next row. A
        // change of texture means a new page, which starts at (1, 1) again.
        if (!held.empty() && e->glyphTexture == held.back()->glyphTexture) {
            const CHUDGlyphEntry* prev = held.back();
            if (e->cellY == prev->cellY) {
                ASSERT_EQ(e->cellX, prev->cellX + cellWidth);
            } else {
                ASSERT_EQ(e->cellX, 1);
                ASSERT_EQ(e->cellY, prev->cellY + cellHeight);
                // A new row is allowed only when the old one is full. With a maximum advance of 20
                // the cell is 23 wide, so the row may end only once prev->cellX + 47 exceeds
                // kPage.
                ASSERT_GT(prev->cellX + cellWidth + font.GetMaxAdvance() + 4, kPage);
            }
        } else {
            ASSERT_EQ(e->cellX, 1);
            ASSERT_EQ(e->cellY, 1);
        }
        held.push_back(e);
    }
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(font.GetPageCount(), CHUDFont::kMaxPages);
    const std::uint16_t blankCode = blank->code;
    // While it is held, a blank entry is served again and counted like a rendered one, so it needs
    // two releases below.
    EXPECT_EQ(font.GetGlyph(blankCode), blank);
    EXPECT_EQ(blank->references, 2);

    for (CHUDGlyphEntry* e : held) font.ReleaseGlyph(e->code);
    font.ReleaseGlyph(blankCode);
    font.ReleaseGlyph(blankCode);
    font.Purge();
    EXPECT_EQ(font.FreeCount(), held.size()); // the blank entry is not queued for reuse

    // The same code now gets a rendered glyph in a freed cell, although the number of pages is
    // still at its limit.
    CHUDGlyphEntry* rendered = font.GetGlyph(blankCode);
    ASSERT_NE(rendered, nullptr);
    EXPECT_FALSE(rendered->IsBlank());
    EXPECT_NE(rendered->glyphTexture, 0u);
    EXPECT_EQ(font.GetPageCount(), CHUDFont::kMaxPages);
}

TEST_F(FontCacheTest, OversizedGlyphsStayInsideTheirCells) {
    CHUDFont font(kDejaVu, 12, true, true, 0);
    ASSERT_TRUE(font.IsInitialised());
    // U+0489 bold and slanted is taller than a cell's glyph box at this size.
    CHUDFontFace* face = CHUDFontManager_Instance().AcquireFace(kDejaVu);
    HUDGlyphBitmap bitmap;
    // Loaded with the font's own arguments, so the bitmap is the one the font has to fit. The row
    // check then proves that the glyph is too tall; otherwise the test could pass without any
    // clipping.
    ASSERT_TRUE(face->LoadGlyph(0x0489, 12, true, true, 0) && face->GetGlyphBitmap(bitmap));
    EXPECT_GT(bitmap.rows, font.GetLineHeight() + 1);
    CHUDFontManager_Instance().ReleaseFace(face);

    std::vector<CHUDGlyphEntry*> entries;
    // The first row and the start of the next, the tall glyph among them.
    for (std::uint16_t code = 0x0480; code < 0x04B0; ++code) entries.push_back(font.GetGlyph(code));
    // The whole run must lie on one page, because only the first page is scanned. Two free rows
    // separate the glyph boxes of adjacent cell rows, so ink running below a box is counted even
    // where another row follows.
    ASSERT_EQ(font.GetPageCount(), 1);
    ASSERT_GT(entries.back()->cellY, 1);
    ExpectWritesInsideCells(font, entries, font.GetPages()[0], false);
    ExpectWritesInsideCells(font, entries, font.GetPages()[0], true);
}

// Characters of the golden pages: printable ASCII and the first 200 CJK ideographs.
std::vector<std::uint16_t> GoldenCodes() {
    // 94 ASCII codes and 200 ideographs, 294 in all. Their order is part of the golden values, as
    // cells are handed out in request order and the hash depends on position.
    std::vector<std::uint16_t> codes;
    for (std::uint16_t c = 0x21; c <= 0x7E; ++c) codes.push_back(c);
    for (std::uint16_t c = 0x4E00; c < 0x4E00 + 200; ++c) codes.push_back(c);
    return codes;
}

TEST_F(FontCacheTest, GreyAndMonoPagesMatchTheirGoldenTexels) {
    // Derived once from a render with the Debian FreeType 2.12 and fonts-wqy-microhei; a FreeType or font
    // update that changes rasterisation changes these values.
    struct Golden {
        std::uint8_t mode;
        std::uint32_t glyphHash, outlineHash;
        int glyphTexels, outlineTexels;                     // texels written (non-zero)
        std::vector<std::pair<int, std::uint16_t>> samples; // (texel index, value) of the glyph texture
    } goldens[] = {
        {0,
         1066393599u,
         2948520831u,
         40703,
         55431,
         {{11724, 0xFFFF}, {13678, 0x7FFF}, {33218, 0x9FFF}, {43965, 0xAFFF}, {49827, 0x1FFF}, {13679, 0x0FFF}}},
        {2,
         1541230539u,
         1593354181u,
         11977,
         34136,
         {{11724, 0xFFFF}, {43965, 0xFFFF}, {47873, 0xFFFF}, {13678, 0x0000}, {33218, 0x0000}, {49827, 0x0000}}},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(static_cast<int>(g.mode));
        CHUDFont font(kMicroHei, 14, false, false, g.mode);
        ASSERT_TRUE(font.IsInitialised());
        std::vector<CHUDGlyphEntry*> entries;
        // The entries are never released, so no cell is reused and each glyph keeps its place on
        // the page.
        for (std::uint16_t code : GoldenCodes()) {
            entries.push_back(font.GetGlyph(code));
            ASSERT_FALSE(entries.back()->IsBlank());
        }
        ASSERT_EQ(font.GetPageCount(), 1);
        const HUDTexture page = font.GetPages()[0];
        int glyphTexels = 0, outlineTexels = 0;
        for (int i = 0; i < kPage * kPage; ++i) {
            glyphTexels += Texel(page, i % kPage, i / kPage) != 0;
            outlineTexels += Texel(page, i % kPage, i / kPage, kPage) != 0;
        }
        // The hashes catch any change but say nothing about it; the texel counts and samples after
        // them show whether ink was added, lost or given another grey value.
        EXPECT_EQ(Fnv1a(Half(page, 0)), g.glyphHash);
        EXPECT_EQ(Fnv1a(Half(page, kPage)), g.outlineHash);
        EXPECT_EQ(glyphTexels, g.glyphTexels);
        EXPECT_EQ(outlineTexels, g.outlineTexels);
        for (const auto& sample : g.samples) {
            // A sample index is y * kPage + x, undone here by remainder and quotient.
            EXPECT_EQ(Texel(page, sample.first % kPage, sample.first / kPage), sample.second) << sample.first;
        }

        // The outline half is the glyph stamped at the eight neighbours in the order (-1,0), (+1,0),
        // (0,-1), (0,+1), (-1,-1), (-1,+1), (+1,-1), (+1,+1): grey keeps the first stamp that covers a
        // texel, mono sets every covered texel.
        static const int kOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        int mismatches = 0;
        for (int y = 0; y < kPage; ++y) {
            for (int x = 0; x < kPage; ++x) {
                std::uint16_t expected = 0;
                for (const auto& o : kOffsets) {
                    // Works backwards from the target: a stamp at offset o covers (x, y) when the
                    // glyph has a texel at (x - o[0], y - o[1]). For offset (-1, 0), glyph texel
                    // (5, 5) covers (4, 5), as 4 + 1 = 5. Sources beyond the page read as 0 and
                    // are skipped.
                    const std::uint16_t source = Texel(page, x - o[0], y - o[1]);
                    if (source == 0) continue;
                    // In grey mode 0x0FFF is a written texel without ink, so a later stamp may
                    // replace it. Sources 0x0FFF, 0x7FFF and 0xFFFF in that order give 0x7FFF: the
                    // second replaces the first, and the third finds the texel covered.
                    if (g.mode == 2 || expected == 0 || expected == 0x0FFF) expected = source;
                }
                mismatches += Texel(page, x, y, kPage) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(FontCacheTest, RecycledCellsAreClearedToTheEmptyValueOfTheirKind) {
    for (std::uint8_t mode : {std::uint8_t{0}, std::uint8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        CHUDFont recycled(kDejaVu, 14, false, false, mode);
        CHUDFont fresh(kDejaVu, 14, false, false, mode);
        // The wide W goes first and the narrow i takes over its cell, so any part of W that was
        // not cleared shows up beside the i.
        recycled.GetGlyph(L'W');
        recycled.ReleaseGlyph(L'W');
        recycled.Purge();
        const CHUDGlyphEntry* i1 = recycled.GetGlyph(L'i');
        const CHUDGlyphEntry* i2 = fresh.GetGlyph(L'i');
        // The two pages are compared at equal coordinates, which only works if both glyphs have
        // the same cell.
        ASSERT_EQ(i1->cellX, i2->cellX);
        ASSERT_EQ(i1->cellY, i2->cellY);
        const std::uint16_t empty = mode == 2 ? 0x0000 : 0x0FFF;
        int differences = 0, emptied = 0;
        for (int which = 0; which < 2; ++which) {
            const int firstRow = which ? kPage : 0;
            const HUDTexture a = i1->glyphTexture, b = i2->glyphTexture;
            for (int y = i1->cellY - 1; y <= i1->cellY + recycled.GetLineHeight() + 1; ++y) {
                for (int x = i1->cellX - 1; x <= i1->cellX + recycled.GetMaxAdvance() + 1; ++x) {
                    std::uint16_t want = Texel(b, x, y, firstRow);
                    // Texels the fresh font never wrote are still 0, while the recycled cell was
                    // filled with the empty value first. Mapping 0 to that value makes them
                    // comparable; for mono both are 0 and nothing changes.
                    if (want == 0) want = empty;
                    differences += Texel(a, x, y, firstRow) != want;
                    emptied += Texel(a, x, y, firstRow) == empty;
                }
            }
        }
        EXPECT_EQ(differences, 0);
        // Guards against a glyph that fills the whole box, where the comparison would say nothing
        // about clearing.
        EXPECT_GT(emptied, 0);
    }
}

} // namespace

namespace {

using FontRenderModeTest = FontCacheTest;

TEST_F(FontRenderModeTest, ModesOtherThanMonoRenderGrey) {
    CHUDFont grey(kDejaVu, 14, false, false, 0);
    const CHUDGlyphEntry* reference = grey.GetGlyph(L'W');
    const std::vector<std::uint8_t> expected = *device_.Texels(reference->glyphTexture);
    for (std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{4}, std::uint8_t{200}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        CHUDFont font(kDejaVu, 14, false, false, mode);
        const CHUDGlyphEntry* w = font.GetGlyph(L'W');
        ASSERT_FALSE(w->IsBlank());
        EXPECT_EQ(w->advance, reference->advance);
        // Compares the whole texture, so the outline half has to match as well as the glyph half.
        EXPECT_TRUE(*device_.Texels(w->glyphTexture) == expected);
    }
}

TEST_F(FontCacheTest, AResourceFontReadFromItsFileOrDecipheredFromAPackGivesTheSameGlyphs) {
    // A plain font file is read by FreeType from the file, a script pack is deciphered into memory first;
    // an empty file is no font, and the face comes from the system fonts as for a missing one.
    namespace fs = std::filesystem;
    std::ifstream in(kDejaVuSerif, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(font.empty());
    const std::uint32_t plain = static_cast<std::uint32_t>(font.size());
    // The pack is the eight mark bytes, the plain size in four bytes with the lowest first, then
    // the ciphered body. A size of 0x00012345 is stored as 45 23 01 00.
    std::string pack = "Rar!lua!";
    for (int i = 0; i < 4; ++i) pack.push_back(static_cast<char>(plain >> (8 * i)));
    // Rounded up to whole 8-byte blocks with at least one byte of zero padding: 17 bytes give 24,
    // and 16 also give 24. The stored plain size tells where the font data ends.
    std::string body(8 * (font.size() / 8 + 1), '\0');
    std::memcpy(&body[0], font.data(), font.size());
    DesCrypt(reinterpret_cast<const std::uint8_t*>(CipherKeys::ScriptPackKeyText()),
             reinterpret_cast<std::uint8_t*>(&body[0]), body.size(), 0, body.size());
    fs::create_directories(PathOf("Fonts"));
    WriteFile("Fonts/Plain.ttf", font);
    WriteFile("Fonts/Packed.ttf", pack + body);
    WriteFile("Fonts/Empty.ttf", "");

    auto glyph = [](CHUDFontFace& face, std::uint16_t code) {
        HUDGlyphBitmap bitmap;
        EXPECT_EQ(face.LoadGlyph(code, 16, false, false, 0), 1);
        EXPECT_EQ(face.GetGlyphBitmap(bitmap), 1);
        // Rows are copied by width but stepped by pitch, so padding between rows stays out of the
        // comparison. The advance is appended to compare the metrics too.
        std::vector<std::uint8_t> rows;
        for (int y = 0; y < bitmap.rows; ++y)
            rows.insert(rows.end(), bitmap.pixels + y * bitmap.pitch, bitmap.pixels + y * bitmap.pitch + bitmap.width);
        rows.push_back(static_cast<std::uint8_t>(bitmap.advance));
        return rows;
    };
    CHUDFontManager& manager = CHUDFontManager_Instance();
    CHUDFontFace* fromFile = manager.AcquireFace("Plain.ttf");
    CHUDFontFace* fromPack = manager.AcquireFace("Packed.ttf");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromPack, nullptr);
    EXPECT_STREQ(fromFile->FamilyName(), "DejaVu Serif");
    EXPECT_STREQ(fromPack->FamilyName(), "DejaVu Serif");
    for (std::uint16_t code : {std::uint16_t('A'), std::uint16_t('g'), std::uint16_t(0x00E9)})
        EXPECT_EQ(glyph(*fromFile, code), glyph(*fromPack, code)) << code;
    manager.ReleaseFace(fromFile);
    manager.ReleaseFace(fromPack);

    WriteFile("HudDebugMsg.log", "");
    CHUDFontFace* empty = manager.AcquireFace("Empty.ttf");
    EXPECT_NE(ReadFile("HudDebugMsg.log").find("Oops....attempt to find Font face (Empty.ttf)"), std::string::npos);
    // Whether a face comes back depends on the fallback fonts, so null is accepted and only a real
    // face is released.
    if (empty) manager.ReleaseFace(empty);
}

} // namespace

// A glyph set again to the character it holds keeps its entry and its one reference, unless the font
// dropped every entry meanwhile or the style names another font; reset for another text it keeps the
// character until set, and gives it back then.
TEST_F(FontCacheTest, AGlyphSetAgainToItsCharacterKeepsItsEntryWhileTheFontKeepsIt) {
    CHUDFont font(kDejaVu, 12, false, false, 0);
    CHUDFont other(kDejaVuSerif, 12, false, false, 0);
    ASSERT_TRUE(font.IsInitialised() && other.IsInitialised());
    CHUDGlyph glyph;
    glyph.fontStyle.font = &font;
    glyph.SetChar(L'A');
    // The test keeps this pointer to watch the count after the glyph lets go. That works because
    // an entry without references stays in the font until a purge or ReleasePages.
    const CHUDGlyphEntry* a = glyph.GetEntry();
    ASSERT_NE(a, nullptr);
    const int advance = glyph.GetAdvance();
    glyph.SetChar(L'A');
    EXPECT_EQ(glyph.GetEntry(), a);
    EXPECT_EQ(a->references, 1);
    EXPECT_EQ(glyph.GetAdvance(), advance);

    glyph.ResetKeepingChar();
    EXPECT_EQ(a->references, 1);
    // The reset also cleared the style, so the font has to be named again before SetChar. Naming
    // the same one lets the glyph keep its entry without a second reference.
    glyph.fontStyle.font = &font;
    glyph.SetChar(L'A');
    EXPECT_EQ(glyph.GetEntry(), a);
    EXPECT_EQ(a->references, 1);
    EXPECT_EQ(glyph.GetAdvance(), advance);

    glyph.ResetKeepingChar();
    glyph.fontStyle.font = &other; // another font: the first one's reference goes back
    glyph.SetChar(L'A');
    EXPECT_NE(glyph.GetEntry(), a);
    EXPECT_EQ(a->references, 0);

    glyph.fontStyle.font = &font;
    glyph.SetChar(L'B');
    // This deletes the entry the glyph still points to, so neither the glyph nor the test may read
    // the old pointer from here on. A count of 1 below shows that the new entry was requested
    // once.
    font.ReleasePages(); // every entry deleted: the next set takes a new one
    glyph.SetChar(L'B');
    ASSERT_NE(glyph.GetEntry(), nullptr);
    EXPECT_EQ(glyph.GetEntry()->code, L'B');
    EXPECT_EQ(glyph.GetEntry()->references, 1);

    glyph.ResetKeepingChar();
    glyph.SetChar(L'B'); // the style names no font now: nothing held
    EXPECT_EQ(glyph.GetEntry(), nullptr);
    EXPECT_EQ(glyph.GetAdvance(), 0);
}
