// The browser content module: one content object per host. It keeps the rectangle, the address and the
// focus it is given, answers window messages, and renders a simple page: the address on a plain ground
// inside a thin frame, in BGRA rows (the engine's A8R8G8B8 texels).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/WidgetContent.h"

namespace {

// Debian font packages: the first one found is used.
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr std::uint32_t kGround = 0xFFF4F1E8;
constexpr std::uint32_t kFrame = 0xFF6D5A3C;
constexpr std::uint32_t kBar = 0xFFD9D0BC;
constexpr std::uint32_t kText = 0xFF20304A;
constexpr int kBarHeight = 22;

struct Content : engine::WidgetContent {
    engine::WidgetHost* host = nullptr;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t focus = 0;
    std::wstring url;
    bool dirty = true;
    bool inFrame = false;
    std::vector<std::uint32_t> pixels;
    std::int32_t frameWidth = 0, frameHeight = 0;
    std::uint32_t lastMessage = 0;
};

Content* Self(engine::WidgetContent* self) {
    return static_cast<Content*>(self);
}

void Put(Content& c, int px, int py, std::uint32_t argb) {
    if (px < 0 || py < 0 || px >= c.frameWidth || py >= c.frameHeight) return;
    c.pixels[static_cast<std::size_t>(py) * c.frameWidth + px] = argb;
}

void Blend(Content& c, int px, int py, std::uint32_t argb, unsigned coverage) {
    if (px < 0 || py < 0 || px >= c.frameWidth || py >= c.frameHeight || coverage == 0) return;
    std::uint32_t& d = c.pixels[static_cast<std::size_t>(py) * c.frameWidth + px];
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (argb >> shift) & 0xFF;
        const unsigned t = (d >> shift) & 0xFF;
        out |= ((s * coverage + t * (255 - coverage)) / 255) << shift;
    }
    d = out;
}

// The address in one line from (left, baseline), cut at the frame's right edge.
void DrawText(Content& c, const std::wstring& text, int left, int baseline) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    FT_Face face = nullptr;
    for (const char* file : kFontFiles)
        if (FT_New_Face(library, file, 0, &face) == 0) break;
    if (face) {
        FT_Set_Pixel_Sizes(face, 0, 13);
        int pen = left;
        for (wchar_t ch : text) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            if (pen + static_cast<int>(g->advance.x >> 6) > c.frameWidth - 4) break;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                    Blend(c, pen + g->bitmap_left + static_cast<int>(col),
                          baseline - g->bitmap_top + static_cast<int>(row), kText,
                          g->bitmap.buffer[row * g->bitmap.pitch + col]);
            pen += static_cast<int>(g->advance.x >> 6);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

void Render(Content& c) {
    c.frameWidth = std::max(0, c.width);
    c.frameHeight = std::max(0, c.height);
    c.pixels.assign(static_cast<std::size_t>(c.frameWidth) * c.frameHeight, kGround);
    for (int py = 0; py < std::min(kBarHeight, c.frameHeight); ++py)
        for (int px = 0; px < c.frameWidth; ++px) Put(c, px, py, kBar);
    for (int px = 0; px < c.frameWidth; ++px) {
        Put(c, px, 0, kFrame);
        Put(c, px, c.frameHeight - 1, kFrame);
        Put(c, px, kBarHeight, kFrame);
    }
    for (int py = 0; py < c.frameHeight; ++py) {
        Put(c, 0, py, kFrame);
        Put(c, c.frameWidth - 1, py, kFrame);
    }
    DrawText(c, c.url, 6, 16);
}

void Release(engine::WidgetContent* self) {
    delete Self(self);
}

void SetRect(engine::WidgetContent* self, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    Content& c = *Self(self);
    if (width != c.width || height != c.height) c.dirty = true;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
}

void SetFocus(engine::WidgetContent* self, std::int32_t flag) {
    Self(self)->focus = flag;
}

std::int32_t WindowMessage(engine::WidgetContent* self, std::uint32_t code, std::uintptr_t, std::intptr_t,
                           std::intptr_t* result) {
    Self(self)->lastMessage = code;
    if (result) *result = 0;
    return 1;
}

std::int32_t GetFrame(engine::WidgetContent* self, std::int32_t, std::int32_t* width, std::int32_t* height,
                      const std::uint8_t** pixels, void** unused1, void** unused2) {
    Content& c = *Self(self);
    if (!c.inFrame || c.pixels.empty()) return 0;
    if (width) *width = c.frameWidth;
    if (height) *height = c.frameHeight;
    if (pixels) *pixels = reinterpret_cast<const std::uint8_t*>(c.pixels.data());
    if (unused1) *unused1 = nullptr;
    if (unused2) *unused2 = nullptr;
    return 1;
}

void BeginFrame(engine::WidgetContent* self) {
    Content& c = *Self(self);
    c.inFrame = true;
    if (c.dirty) Render(c);
    c.dirty = false;
}

void EndFrame(engine::WidgetContent* self) {
    Self(self)->inFrame = false;
}

std::int32_t HasNewFrame(engine::WidgetContent* self) {
    return Self(self)->dirty ? 1 : 0;
}

void Navigate(engine::WidgetContent* self, const wchar_t* url, std::intptr_t) {
    Content& c = *Self(self);
    c.url = url ? url : L"";
    c.dirty = true;
}

const engine::WidgetContentTable kTable = {
    &Release,  &SetRect,  &SetFocus,   nullptr, &WindowMessage, nullptr,
    &GetFrame, &EndFrame, &BeginFrame, nullptr, &HasNewFrame,   {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    &Navigate,
};

} // namespace

extern "C" __attribute__((visibility("default"))) engine::WidgetContent* CreateWidgetContent(engine::WidgetHost* host,
                                                                                             std::int32_t version) {
    if (!host || version != 1) return nullptr;
    auto* content = new Content();
    content->table = &kTable;
    content->host = host;
    return content;
}
