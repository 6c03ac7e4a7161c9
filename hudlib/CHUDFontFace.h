// One FreeType face, opened from a font file named by a font style and shared by every font of that
// file. It loads one glyph at a time at a pixel size, with synthetic slant and emboldening on request,
// and hands the glyph's bitmap and the size's metrics to the glyph cache. Every call runs under the
// font manager's glyph lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

struct HUDGlyphBitmap {
    int advance = 0;     // pixels
    int lineSpacing = 0; // pixels
    int left = 0;        // left bearing
    int top = 0;         // minus the top bearing (negative above the baseline)
    int width = 0;
    int rows = 0;
    int pitch = 0;                        // bytes per row (negative: rows run bottom-up)
    const std::uint8_t* pixels = nullptr; // owned by the face's current glyph
    int bitsPerPixel = 0;                 // 1, 2, 4 or 8
};

struct HUDFontMetrics {
    int maxAdvance = 0;
    int lineHeight = 0;
    int ascender = 0;
    int descender = 0;
    int underlineOffset = 0;
    int strikeOffset = 0;
    int underlineThickness = 0;
    int lineSpacing = 0;
};

class CHUDFontFace {
public:
    // Opens the face (see Open).
    CHUDFontFace(FT_Library library, const std::string& file);
    ~CHUDFontFace();
    CHUDFontFace(const CHUDFontFace&) = delete;
    CHUDFontFace& operator=(const CHUDFontFace&) = delete;

    // Looks for the file first among the client's resource files under "Fonts" (an absolute name is
    // read as it stands), then in the system fonts folder by its base name, and last takes the default
    // font. 1 when a face was made, else 0.
    int Open(const std::string& file);
    // 1 when the glyph was loaded and converted to a bitmap, else 0. Render mode 2 renders mono (1 bit per
    // pixel); every other value renders 8-bit grey.
    int LoadGlyph(std::uint16_t code, int size, bool italic, bool bold, std::uint8_t renderMode);
    int GetGlyphBitmap(HUDGlyphBitmap& out) const;
    int GetMetrics(HUDFontMetrics& out) const;
    void Close();

    bool IsOpen() const { return open_; }
    const std::string& Key() const { return key_; }
    int CurrentSize() const { return size_; }
    const char* FamilyName() const { return face_ && face_->family_name ? face_->family_name : ""; }

private:
    int SetSize(int size);
    void DropGlyph();

    FT_Library library_ = nullptr;
    bool open_ = false;
    FT_Face face_ = nullptr;
    FT_Glyph glyph_ = nullptr;
    std::vector<std::uint8_t> data_;
    std::uint8_t renderMode_ = 0;
    std::string key_;
    std::uint16_t code_ = 0;
    int size_ = 10;
};
