// A font of the HUD: a face at a pixel size, with optional synthetic italic and bold and a render mode
// (0 anti-aliased grey, 2 mono), and the cache that renders each character once into glyph pages. A page
// is one A4R4G4B4 texture 512 wide and 1024 high: its upper half holds the glyphs, its lower half their
// outlines (each glyph widened by one texel in all eight directions) in the same cells 512 rows further
// down, so a glyph's outline and fill passes draw from one texture and batch together. Glyphs are handed
// out under a reference count; after a purge, the cells of glyphs nobody holds are reused for new
// characters.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "hudlib/CHUDGlyphEntry.h"
#include "hudlib/IHUDTextureDevice.h"

class CHUDFontFace;
struct HUDGlyphBitmap;

class CHUDFont {
public:
    // The side of a page's glyph half; the outline half lies below it.
    static constexpr int kPageSize = 512;
    static constexpr int kPageHeight = 2 * kPageSize;
    static constexpr int kMaxPages = 10;
    // Row pitch of a page in bytes: 512 texels of 16 bits.
    static constexpr int kPagePitch = ((kPageSize * 16 + 31) / 32) * 4;

    CHUDFont(const std::string& faceFile, int size, bool italic, bool bold, std::uint8_t renderMode);
    ~CHUDFont();
    CHUDFont(const CHUDFont&) = delete;
    CHUDFont& operator=(const CHUDFont&) = delete;

    int Init(const std::string& faceFile, int size, bool italic, bool bold, std::uint8_t renderMode);
    int IsInitialised() const { return initialised_ ? 1 : 0; }

    // The glyph of a UTF-16 code with one more reference; null only when no entry can be made at all.
    CHUDGlyphEntry* GetGlyph(std::uint16_t code);
    void ReleaseGlyph(std::uint16_t code);
    // Entries nobody holds leave the map: real ones queue for reuse, blank ones are deleted.
    void Purge();
    // Gives every page texture back and forgets every glyph (the face stays open): the pages of a
    // texture device that goes away. Glyphs asked for later are drawn on new pages.
    void ReleasePages();

    int GetSize() const { return size_; }
    int GetLineSpacing() const { return lineSpacing_; }
    int GetAscender() const { return ascender_; }
    int GetDescender() const { return descender_; }
    int GetUnderlineOffset() const { return underlineOffset_; }
    int GetStrikeOffset() const { return strikeOffset_; }
    int GetUnderlineThickness() const { return underlineThickness_; }
    bool IsItalic() const { return italic_; }
    bool IsBold() const { return bold_; }
    int GetMaxAdvance() const { return maxAdvance_; }
    int GetLineHeight() const { return lineHeight_; }
    std::uint8_t GetRenderMode() const { return renderMode_; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    // The page textures in creation order.
    const std::vector<HUDTexture>& GetPages() const { return pages_; }
    std::size_t FreeCount() const { return freeList_.size(); }
    // Counts the times every entry was deleted at once (pages given back, the font made again): an entry
    // taken before a change of it may be gone.
    std::uint32_t GetGeneration() const { return generation_; }

private:
    CHUDGlyphEntry* FindGlyph(std::uint16_t code);
    CHUDGlyphEntry* RenderNewGlyph(std::uint16_t code);
    CHUDGlyphEntry* RenderIntoFreeCell(std::uint16_t code);
    CHUDGlyphEntry* AddBlankGlyph(std::uint16_t code);
    bool NewPage();
    void Clear();
    // Gives back every page texture and deletes every glyph entry (face and metrics stay).
    void DropPagesAndGlyphs();
    bool LoadBitmap(std::uint16_t code, HUDGlyphBitmap& bitmap);
    void FillEntry(CHUDGlyphEntry& entry, std::uint16_t code, const HUDGlyphBitmap& bitmap);
    // The texture coordinates of the entry's cell (cellX, cellY) and of its outline.
    static void PlaceEntry(CHUDGlyphEntry& entry);

    CHUDFontFace* face_ = nullptr;
    std::vector<HUDTexture> pages_;
    HUDTexture glyphTexture_ = 0;
    int penX_ = 1;
    int penY_ = 1;
    int maxAdvance_ = 0;
    int lineHeight_ = 0;
    int size_ = 0;
    int lineSpacing_ = 0;
    int ascender_ = 0;
    int descender_ = 0;
    int underlineOffset_ = 0;
    int strikeOffset_ = 0;
    int underlineThickness_ = 0;
    bool italic_ = false;
    bool bold_ = false;
    std::unordered_map<std::uint16_t, CHUDGlyphEntry*> glyphs_;
    // The entries last found, by the code's low bits: a text's characters are looked up again and again
    // (taken and given back). Emptied whenever entries leave the map.
    struct FoundEntry {
        std::uint16_t code = 0;
        CHUDGlyphEntry* entry = nullptr;
    };
    static constexpr std::size_t kFoundEntries = 256;
    FoundEntry found_[kFoundEntries];
    void ForgetFound();
    bool initialised_ = false;
    bool newPageNeeded_ = true;
    std::deque<CHUDGlyphEntry*> freeList_;
    std::uint8_t renderMode_ = 0;
    std::uint32_t generation_ = 0;
};
