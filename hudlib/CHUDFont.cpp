/*
 * Draws the characters of one face at one size into texture pages and hands out the cached entries
 * by reference count. GetGlyph looks the code up first, then draws it into the oldest freed cell,
 * or at the pen when no cell is free, and falls back to a blank entry when drawing fails. Purge
 * moves unheld entries from the map to the free list. The face may be shared with other fonts, so
 * loading a glyph and copying its bitmap must happen under one hold of the manager's lock.
 */
#include "hudlib/CHUDFont.h"

#include <algorithm>
#include <vector>

#include "hudlib/CHUDFontFace.h"
#include "hudlib/CHUDFontManager.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

namespace {

// Zero alpha over full white, so grey texels differ only in their top four bits. A fresh page
// holds 0x0000 instead, which is why Stamp tests for both values.
constexpr std::uint16_t kGreyEmpty = 0x0FFF;
constexpr std::uint16_t kMonoEmpty = 0x0000;
constexpr std::uint16_t kMonoSet = 0xFFFF;

// A half-open texel rectangle of a page.
struct TexelBox {
    int x0, y0, x1, y1;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

TexelBox ClipToPage(TexelBox box) {
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, CHUDFont::kPageSize);
    box.y1 = std::min(box.y1, CHUDFont::kPageSize);
    return box;
}

// The upper four bits of the coverage become alpha and the rest is lost in the white: 0x8C gives
// 0x8C00 | 0x0FFF = 0x8FFF. Coverage under 16 comes out as 0x0FFF, the same as an empty texel.
std::uint16_t GreyTexel(std::uint8_t coverage) {
    return static_cast<std::uint16_t>((coverage << 8) | 0x0FFF);
}

// A negative pitch means the top row lies last in memory: with 3 rows and pitch -4, row 0 starts
// at byte 8 and row 2 at byte 0.
const std::uint8_t* BitmapRow(const HUDGlyphBitmap& bitmap, int row) {
    if (bitmap.pitch >= 0) return bitmap.pixels + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    return bitmap.pixels + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
}

// Writes one stamp of the bitmap with its top-left corner at (x, y), inside `clip` only. Grey stamps in
// `onlyEmpty` mode write only into texels that are still empty (0x0000 or 0x0FFF).
void Stamp(const HUDGlyphBitmap& bitmap, std::uint16_t* texels, int x, int y, const TexelBox& clip, bool onlyEmpty) {
    if (!bitmap.pixels || (bitmap.bitsPerPixel != 1 && bitmap.bitsPerPixel != 8)) return;
    const int stride = CHUDFont::kPagePitch / 2;
    for (int r = 0; r < bitmap.rows; ++r) {
        const int ty = y + r;
        if (ty < clip.y0 || ty >= clip.y1) continue;
        const std::uint8_t* row = BitmapRow(bitmap, r);
        std::uint16_t* line = texels + static_cast<std::ptrdiff_t>(ty) * stride;
        for (int c = 0; c < bitmap.width; ++c) {
            const int tx = x + c;
            if (tx < clip.x0 || tx >= clip.x1) continue;
            if (bitmap.bitsPerPixel == 1) {
                // The leftmost pixel is the highest bit: column 10 is tested in byte 1 with mask
                // 0x20. Clear bits are skipped, so overlapping mono stamps add up.
                if (row[c >> 3] & (0x80 >> (c & 7))) line[tx] = kMonoSet;
            } else if (!onlyEmpty || line[tx] == 0x0000 || line[tx] == kGreyEmpty) {
                line[tx] = GreyTexel(row[c]);
            }
        }
    }
}

} // namespace

// The texel writers. A cell spans (maxAdvance + 3) x (lineHeight + 3) texels around its origin: the
// bitmap may use (maxAdvance + 1) x (lineHeight + 1) texels from the origin, the outline one more on
// every side. Every write is clipped to the cell, so oversized glyphs (synthetic bold or slant, odd
// fonts) never reach a neighbour or leave the page.
namespace {

// With maxAdvance 20 and a cell at x = 1 this spans columns 1 to 21. CellBox spans 0 to 22 and the
// next cell's box begins at 23, so neighbours touch but do not overlap.
TexelBox GlyphBox(int cellX, int cellY, int maxAdvance, int lineHeight) {
    return ClipToPage({cellX, cellY, cellX + maxAdvance + 1, cellY + lineHeight + 1});
}

TexelBox CellBox(int cellX, int cellY, int maxAdvance, int lineHeight) {
    return ClipToPage({cellX - 1, cellY - 1, cellX + maxAdvance + 2, cellY + lineHeight + 2});
}

void BlitGlyphBitmap(const HUDGlyphBitmap& bitmap, std::uint16_t* texels, int cellX, int cellY, int maxAdvance,
                     int lineHeight) {
    Stamp(bitmap, texels, cellX, cellY, GlyphBox(cellX, cellY, maxAdvance, lineHeight), false);
}

void BlitGlyphOutline(const HUDGlyphBitmap& bitmap, std::uint16_t* texels, int cellX, int cellY, int maxAdvance,
                      int lineHeight) {
    static const int kOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const TexelBox clip = CellBox(cellX, cellY, maxAdvance, lineHeight);
    // In grey mode the first visible value in a texel stays, so the four straight offsets, stamped
    // first, win over the diagonals.
    for (const auto& offset : kOffsets) {
        Stamp(bitmap, texels, cellX + offset[0], cellY + offset[1], clip, true);
    }
}

// The outline half of a page: the rows below its glyph half.
std::uint16_t* OutlineHalf(std::uint16_t* texels) {
    return texels + static_cast<std::ptrdiff_t>(CHUDFont::kPageSize) * (CHUDFont::kPagePitch / 2);
}

// Empties the whole cell, outline border included, so nothing of the previous glyph stays visible.
void ClearGlyphCell(std::uint16_t* texels, int cellX, int cellY, int maxAdvance, int lineHeight, std::uint16_t empty) {
    const TexelBox box = CellBox(cellX, cellY, maxAdvance, lineHeight);
    const int stride = CHUDFont::kPagePitch / 2;
    for (int y = box.y0; y < box.y1; ++y) {
        std::fill(texels + static_cast<std::ptrdiff_t>(y) * stride + box.x0,
                  texels + static_cast<std::ptrdiff_t>(y) * stride + box.x1, empty);
    }
}

} // namespace

CHUDFont::CHUDFont(const std::string& faceFile, int size, bool italic, bool bold, std::uint8_t renderMode) {
    Init(faceFile, size, italic, bold, renderMode);
}

CHUDFont::~CHUDFont() {
    Clear();
}

int CHUDFont::Init(const std::string& faceFile, int size, bool italic, bool bold, std::uint8_t renderMode) {
    CHUDFontManager& manager = CHUDFontManager_Instance();
    if (!face_) face_ = manager.AcquireFace(faceFile);
    if (!face_) return 0;
    platform::ScopedCriticalSection lock(manager.GetLock());
    // Loading the space sets the shared face to this font's size, which GetMetrics then reads.
    // Both calls need the same lock hold, or another font could change the size in between.
    if (!face_->LoadGlyph(32, size, false, false, renderMode)) return 0;
    italic_ = italic;
    bold_ = bold;
    renderMode_ = renderMode;
    size_ = size;
    HUDFontMetrics metrics;
    face_->GetMetrics(metrics);
    maxAdvance_ = metrics.maxAdvance;
    lineHeight_ = metrics.lineHeight;
    ascender_ = metrics.ascender;
    descender_ = metrics.descender;
    underlineOffset_ = metrics.underlineOffset;
    strikeOffset_ = metrics.strikeOffset;
    underlineThickness_ = metrics.underlineThickness;
    lineSpacing_ = metrics.lineSpacing;
    initialised_ = true;
    return 1;
}

// Tries the slot for the code modulo 256 before the map. Codes 0x0041 and 0x0141 share a slot,
// hence the code comparison. A miss is not stored, so adding a glyph later needs no ForgetFound.
CHUDGlyphEntry* CHUDFont::FindGlyph(std::uint16_t code) {
    platform::ScopedCriticalSection lock(CHUDFontManager_Instance().GetLock());
    FoundEntry& found = found_[code % kFoundEntries];
    if (found.entry && found.code == code) return found.entry;
    auto it = glyphs_.find(code);
    if (it == glyphs_.end()) return nullptr;
    found.code = code;
    found.entry = it->second;
    return it->second;
}

void CHUDFont::ForgetFound() {
    for (FoundEntry& found : found_) found = FoundEntry();
}

CHUDGlyphEntry* CHUDFont::GetGlyph(std::uint16_t code) {
    if (CHUDGlyphEntry* entry = FindGlyph(code)) {
        ++entry->references;
        return entry;
    }
    // Freed cells are used up before the pen takes new ones. A blank entry goes into the map too,
    // so a code that failed is not tried again until that entry is dropped.
    CHUDGlyphEntry* entry = freeList_.empty() ? RenderNewGlyph(code) : RenderIntoFreeCell(code);
    if (!entry) entry = AddBlankGlyph(code);
    if (!entry) return nullptr;
    entry->references = 1;
    return entry;
}

// Must match one earlier GetGlyph: the count has no floor at zero, and Purge skips any nonzero
// count. An entry at zero stays in the map and can be taken again until Purge runs.
void CHUDFont::ReleaseGlyph(std::uint16_t code) {
    if (CHUDGlyphEntry* entry = FindGlyph(code)) --entry->references;
}

bool CHUDFont::LoadBitmap(std::uint16_t code, HUDGlyphBitmap& bitmap) {
    return face_ && face_->LoadGlyph(code, size_, italic_, bold_, renderMode_) && face_->GetGlyphBitmap(bitmap);
}

// The quad is as wide as the advance and as high as the line spacing, whatever the bitmap
// measures; an advance of 16 gives uSize 16 / 512 = 0.03125. Cell and page are not touched, so a
// reused entry keeps its place.
void CHUDFont::FillEntry(CHUDGlyphEntry& entry, std::uint16_t code, const HUDGlyphBitmap& bitmap) {
    entry.code = code;
    entry.advance = bitmap.advance;
    entry.lineSpacing = bitmap.lineSpacing;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    entry.quadWidth = entry.advance;
    entry.quadHeight = entry.lineSpacing;
    entry.uSize = static_cast<float>(entry.quadWidth) / kPageSize;
    entry.vSize = static_cast<float>(entry.quadHeight) / kPageHeight;
}

void CHUDFont::PlaceEntry(CHUDGlyphEntry& entry) {
    // Texel centres: the page's sides are powers of two, so each of these is exact.
    entry.uLeft = (entry.cellX + 0.5f) / kPageSize;
    entry.vTop = (entry.cellY + 0.5f) / kPageHeight;
    entry.vOutline = (entry.cellY + kPageSize + 0.5f) / kPageHeight;
}

CHUDGlyphEntry* CHUDFont::RenderNewGlyph(std::uint16_t code) {
    platform::ScopedCriticalSection lock(CHUDFontManager_Instance().GetLock());
    HUDGlyphBitmap bitmap;
    // Loaded before a page is made, so a failing character uses up neither cell nor page.
    if (!LoadBitmap(code, bitmap)) return nullptr;
    if (newPageNeeded_) {
        if (!NewPage()) return nullptr;
        newPageNeeded_ = false;
    }
    auto* texels = static_cast<std::uint16_t*>(CHUDManager::QueryTexture(glyphTexture_));
    if (!texels) return nullptr;
    BlitGlyphBitmap(bitmap, texels, penX_, penY_, maxAdvance_, lineHeight_);
    BlitGlyphOutline(bitmap, OutlineHalf(texels), penX_, penY_, maxAdvance_, lineHeight_);

    auto* entry = new CHUDGlyphEntry();
    FillEntry(*entry, code, bitmap);
    entry->cellX = penX_;
    entry->cellY = penY_;
    PlaceEntry(*entry);
    entry->glyphTexture = glyphTexture_;
    glyphs_[code] = entry;

    CHUDManager::QueryTextureFormat(glyphTexture_);

    // The pen moves on after drawing. With maxAdvance 20 the step is 23 and a row ends once the
    // pen passes 488: cells start at 1, 24 and so on to 484, 22 in a row. A line height of 24
    // gives 18 rows the same way, so 396 glyphs a page.
    penX_ += maxAdvance_ + 3;
    if (penX_ + maxAdvance_ + 4 > kPageSize) {
        penY_ += lineHeight_ + 3;
        penX_ = 1;
        if (penY_ + lineHeight_ + 4 > kPageSize) {
            newPageNeeded_ = true;
            glyphTexture_ = 0;
            penX_ = penY_ = 1;
        }
    }
    return entry;
}

bool CHUDFont::NewPage() {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    // A page starts as zeros (a texture made without texels): the device need not copy a block of them.
    const HUDTextureDesc desc{kPageSize, kPageHeight, 0, 2};
    const HUDTexture page = CHUDManager::CreateTexture(desc, nullptr);
    if (!page) return false;
    pages_.push_back(page);
    glyphTexture_ = page;
    penX_ = penY_ = 1;
    return true;
}

CHUDGlyphEntry* CHUDFont::RenderIntoFreeCell(std::uint16_t code) {
    platform::ScopedCriticalSection lock(CHUDFontManager_Instance().GetLock());
    HUDGlyphBitmap bitmap;
    if (!LoadBitmap(code, bitmap)) return nullptr;
    // Only looked at here and popped after drawing, so a failure leaves the cell in the queue.
    CHUDGlyphEntry* entry = freeList_.front();
    auto* texels = static_cast<std::uint16_t*>(CHUDManager::QueryTexture(entry->glyphTexture));
    if (!texels) return nullptr;
    const std::uint16_t empty = bitmap.bitsPerPixel == 1 ? kMonoEmpty : kGreyEmpty;
    // Both halves must be cleared first: mono stamps skip clear bits and grey outline stamps write
    // only into empty texels, so the old glyph would show through.
    ClearGlyphCell(texels, entry->cellX, entry->cellY, maxAdvance_, lineHeight_, empty);
    ClearGlyphCell(OutlineHalf(texels), entry->cellX, entry->cellY, maxAdvance_, lineHeight_, empty);
    BlitGlyphBitmap(bitmap, texels, entry->cellX, entry->cellY, maxAdvance_, lineHeight_);
    BlitGlyphOutline(bitmap, OutlineHalf(texels), entry->cellX, entry->cellY, maxAdvance_, lineHeight_);

    freeList_.pop_front();
    FillEntry(*entry, code, bitmap);
    PlaceEntry(*entry);
    glyphs_[code] = entry;

    CHUDManager::QueryTextureFormat(entry->glyphTexture);
    return entry;
}

CHUDGlyphEntry* CHUDFont::AddBlankGlyph(std::uint16_t code) {
    platform::ScopedCriticalSection lock(CHUDFontManager_Instance().GetLock());
    auto* entry = new CHUDGlyphEntry();
    entry->code = code;
    entry->advance = maxAdvance_;
    entry->lineSpacing = lineHeight_;
    glyphs_[code] = entry;
    return entry;
}

void CHUDFont::Purge() {
    platform::ScopedCriticalSection lock(CHUDFontManager_Instance().GetLock());
    // Entries below are deleted or later reused for another code, so no found slot may still point
    // to them.
    ForgetFound();
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        CHUDGlyphEntry* entry = it->second;
        if (entry->references != 0) {
            ++it;
            continue;
        }
        it = glyphs_.erase(it);
        // A blank entry owns no cell to reuse: it is dropped, and its code is tried again next time.
        if (entry->IsBlank()) {
            delete entry;
        } else {
            freeList_.push_back(entry);
        }
    }
}

void CHUDFont::DropPagesAndGlyphs() {
    // Text blocks keep quads that point into these pages.
    CHUDTextBlock::ForgetKeptGeometry();
    for (const HUDTexture page : pages_) CHUDManager::ReleaseTexture(page);
    pages_.clear();
    glyphTexture_ = 0;
    ForgetFound();
    ++generation_;
    for (auto& entry : glyphs_) delete entry.second;
    glyphs_.clear();
    // No entry is in both containers: Purge takes it out of the map before queueing it, and
    // RenderIntoFreeCell pops it before mapping it again. Each is therefore deleted once.
    for (CHUDGlyphEntry* entry : freeList_) delete entry;
    freeList_.clear();
}

void CHUDFont::ReleasePages() {
    platform::ScopedCriticalSection lock(CHUDFontManager_Instance().GetLock());
    DropPagesAndGlyphs();
    penX_ = penY_ = 1;
    // glyphTexture_ is now 0, so the next new glyph must go through NewPage before it can be
    // drawn.
    newPageNeeded_ = true;
}

void CHUDFont::Clear() {
    DropPagesAndGlyphs();
    if (face_) {
        CHUDFontManager_Instance().ReleaseFace(face_);
        face_ = nullptr;
    }
    initialised_ = false;
}
