/*
 * Opens a font through FreeType and turns one character at a time into a bitmap. Open tries the
 * client's own file, then the system fonts, with the default font for a name not found there.
 * LoadGlyph sets the size, then loads and converts the glyph; GetGlyphBitmap and GetMetrics read
 * out what it left behind. The face holds one size and one glyph at a time, so results must be
 * used before the next LoadGlyph.
 */
#include "hudlib/CHUDFontFace.h"

#include FT_SYNTHESIS_H

#include <sys/stat.h>

#include <fstream>

#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDScriptPack.h"
#include "hudlib/HUDSystemFonts.h"

namespace {

// 26.6 fixed point to whole pixels, rounding toward minus infinity.
int FloorPixels(FT_Pos value) {
    // Plain division would turn -1 into 0; here -(64 / 64) gives -1, and -65 gives -(128 / 64) =
    // -2.
    return static_cast<int>(value >= 0 ? value / 64 : -((-value + 63) / 64));
}

// Only two render modes are used: mono for 2, anti-aliased grey for every other value (the other
// FreeType modes give bitmaps the glyph pages cannot hold).
FT_Render_Mode RenderModeFor(std::uint8_t mode) {
    return mode == FT_RENDER_MODE_MONO ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
}

// A non-empty regular file that is not a script pack: FreeType can read it from the file itself.
bool IsPlainFile(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::uint8_t head[HUDScriptPack::kHeaderSize] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return !HUDScriptPack::IsPack(head, static_cast<std::size_t>(in.gcount()));
}

} // namespace

CHUDFontFace::CHUDFontFace(FT_Library library, const std::string& file) : library_(library) {
    Open(file);
}

CHUDFontFace::~CHUDFontFace() {
    Close();
}

int CHUDFontFace::Open(const std::string& file) {
    if (!library_) return 0;
    // The client's own fonts are resource files under "Fonts"; an absolute name is a file of this machine.
    const std::string resourcePath = !file.empty() && file[0] == '/' ? file : "Fonts\\" + file;
    bool made = false;
    // A plain font file is read by FreeType from the file as it needs it (a CJK font is megabytes, most of
    // which the glyphs shown never touch); a script pack is deciphered into memory first.
    const std::string resolved = HUDFileReader::ResolvePath(resourcePath);
    std::size_t size = 0;
    if (IsPlainFile(resolved)) {
        made = FT_New_Face(library_, resolved.c_str(), 0, &face_) == 0;
        if (!made) face_ = nullptr;
    } else if (!HUDFileReader::ReadHUDFileBuffer(resourcePath, data_, size)) {
        data_.clear();
    }
    if (!made && size != 0) {
        // FreeType reads from data_ without copying it, so the buffer must outlive the face.
        made = FT_New_Memory_Face(library_, data_.data(), static_cast<FT_Long>(size), 0, &face_) == 0;
        if (!made) {
            face_ = nullptr;
            data_.clear();
        }
    }
    if (!made) {
        data_.clear();
        std::string path;
        if (!HUDSystemFonts::FindSystemFont(path, file)) {
            HUDDebugLogWrite("Oops....attempt to find Font face (%s) in system fonts dir fail.", file);
            path.clear();
            HUDSystemFonts::GetDefaultFontPath(path);
        }
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            HUDDebugLogWrite("Error! Create Font face (%s) failed.", file);
            return 0;
        }
    }
    // The name asked for, even when a system or default font was opened, so that AcquireFace finds
    // this face again under the same name.
    key_ = file;
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    // At 72 dpi one point is one pixel: size 10 is passed as 640 in 26.6 units. Setting it here
    // makes the face agree with size_, which SetSize relies on when it skips an equal size.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size_) * 64, 72, 72);
    open_ = true;
    return 1;
}

int CHUDFontFace::SetSize(int size) {
    if (size == size_) return 1;
    if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size) * 64, 72, 72) != 0) return 0;
    size_ = size;
    return 1;
}

void CHUDFontFace::DropGlyph() {
    if (glyph_) {
        FT_Done_Glyph(glyph_);
        glyph_ = nullptr;
    }
}

int CHUDFontFace::LoadGlyph(std::uint16_t code, int size, bool italic, bool bold, std::uint8_t renderMode) {
    // Dropped first, so after a failure below GetGlyphBitmap returns 0 instead of the previous
    // character.
    DropGlyph();
    if (!face_) return 0;
    if (!SetSize(size)) return 0;
    if (FT_Load_Char(face_, code, FT_LOAD_NO_AUTOHINT) != 0) return 0;
    renderMode_ = renderMode;
    if (italic) FT_GlyphSlot_Oblique(face_->glyph);
    if (bold) FT_GlyphSlot_Embolden(face_->glyph);
    // Slant and emboldening change the glyph slot, so they must come before this copy is taken
    // from it.
    if (FT_Get_Glyph(face_->glyph, &glyph_) != 0) {
        glyph_ = nullptr;
        return 0;
    }
    // A bitmap embedded in the font already has this format and keeps its own depth, which is why
    // GetGlyphBitmap looks at the pixel mode.
    if (glyph_->format != FT_GLYPH_FORMAT_BITMAP) {
        if (FT_Glyph_To_Bitmap(&glyph_, RenderModeFor(renderMode), nullptr, 1) != 0) {
            DropGlyph();
            return 0;
        }
    }
    code_ = code;
    return 1;
}

int CHUDFontFace::GetGlyphBitmap(HUDGlyphBitmap& out) const {
    if (!face_ || !glyph_ || glyph_->format != FT_GLYPH_FORMAT_BITMAP) return 0;
    const auto* bitmapGlyph = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph_);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    int bits = 0;
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            bits = 1;
            break;
        case FT_PIXEL_MODE_GRAY2:
            bits = 2;
            break;
        case FT_PIXEL_MODE_GRAY4:
            bits = 4;
            break;
        case FT_PIXEL_MODE_GRAY:
        case FT_PIXEL_MODE_LCD:
        case FT_PIXEL_MODE_LCD_V:
            bits = 8;
            break;
        default:
            return 0;
    }
    // The glyph's advance is 16.16 fixed point, while the size metrics are 26.6. An advance of
    // 12.5 pixels becomes 12.
    out.advance = static_cast<int>(glyph_->advance.x >> 16);
    out.lineSpacing = static_cast<int>(face_->size->metrics.height >> 6);
    out.left = bitmapGlyph->left;
    out.top = -bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.pitch = bitmap.pitch;
    out.pixels = bitmap.buffer;
    out.bitsPerPixel = bits;
    return 1;
}

int CHUDFontFace::GetMetrics(HUDFontMetrics& out) const {
    if (!face_ || !face_->size) return 0;
    const FT_Size_Metrics& m = face_->size->metrics;
    out.maxAdvance = FloorPixels(m.max_advance);
    out.ascender = FloorPixels(m.ascender);
    out.descender = FloorPixels(m.descender);
    // The descender is normally negative: ascender 12 and descender -4 give a line height of 16
    // and a strike offset of -4, above the baseline.
    out.lineHeight = out.ascender - out.descender;
    out.lineSpacing = FloorPixels(m.height);
    out.underlineOffset = -FloorPixels(FT_MulFix(face_->underline_position, m.y_scale));
    out.strikeOffset = -(out.ascender + out.descender) / 2;
    const FT_Long thickness = FT_MulFix(face_->underline_thickness, m.y_scale);
    // A line thinner than one pixel would round down to 0 and vanish.
    out.underlineThickness = thickness < 64 ? 1 : FloorPixels(thickness);
    return 1;
}

void CHUDFontFace::Close() {
    // The face must go before data_, which it may be reading from. The null checks let the
    // destructor run after an explicit Close.
    DropGlyph();
    if (face_) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
    data_.clear();
    data_.shrink_to_fit();
    key_.clear();
    open_ = false;
}
