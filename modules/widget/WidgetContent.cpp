// The browser content module: one content object per host. It keeps the rectangle, the address and the
// focus it is given, answers window messages, fetches the page of its address (PageFetch, off the frame)
// and renders the page's text in BGRA rows (the engine's A8R8G8B8 texels): headings, paragraphs and list
// items wrapped to the control's width on a plain ground inside a thin frame, as far as they fit. While
// the page loads the ground shows alone; a page that cannot be fetched shows a short notice, its
// address and why (an answer's error status, or the transfer's failure). Like a game's embedded browser it draws no address bar.
//
// The environment variable "ZOR_WIDGET_ALIAS" lets a run serve a site from elsewhere: entries "FROM=TO"
// separated by white space; an address that begins with FROM is fetched from TO followed by the rest of
// it (scripts/run.sh points the sample layouts' "http://127.0.0.1:8088/" at its own web server). The
// address the control holds stays as it is.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/WidgetContent.h"
#include "modules/widget/PageFetch.h"
#include "modules/widget/PageText.h"

namespace {

// Debian font packages: the first one found is used.
const char* const kFontFiles[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr std::uint32_t kGround = 0xFFF4F1E8;
constexpr std::uint32_t kFrame = 0xFF6D5A3C;
constexpr std::uint32_t kText = 0xFF20304A;
constexpr std::uint32_t kHeading = 0xFF8A2B1A;
constexpr int kMargin = 10;
constexpr int kTextSize = 13, kHeadingSize = 16;
constexpr int kBlockGap = 6;
const wchar_t* const kBullet = L"• ";
const wchar_t* const kCannotOpen = L"无法打开此页";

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
    std::unique_ptr<PageFetch> fetch;
    std::vector<PageText::Block> blocks; // what the page shows (the notice of a page that failed)
    std::wstring drawnText;              // the text of the latest picture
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

// The font, opened for one picture.
class Font {
public:
    Font() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        for (const char* file : kFontFiles)
            if (FT_New_Face(library_, file, 0, &face_) == 0) break;
    }
    ~Font() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Ready() const { return face_ != nullptr; }

    int Advance(wchar_t ch, int size) {
        auto& known = advances_[size];
        const auto found = known.find(ch);
        if (found != known.end()) return found->second;
        int advance = 0;
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        if (FT_Load_Char(face_, static_cast<FT_ULong>(ch), FT_LOAD_DEFAULT) == 0)
            advance = static_cast<int>(face_->glyph->advance.x >> 6);
        known[ch] = advance;
        return advance;
    }

    // The text in one line from (left, baseline).
    void Draw(Content& c, const std::wstring& text, int left, int baseline, int size, std::uint32_t colour) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        int pen = left;
        for (wchar_t ch : text) {
            if (FT_Load_Char(face_, static_cast<FT_ULong>(ch), FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face_->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                    Blend(c, pen + g->bitmap_left + static_cast<int>(col),
                          baseline - g->bitmap_top + static_cast<int>(row), colour,
                          g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]);
            pen += static_cast<int>(g->advance.x >> 6);
        }
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::map<int, std::map<wchar_t, int>> advances_;
};

bool IsWide(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Punctuation that never starts a line: it hangs past the right edge instead.
bool ClosesLine(wchar_t c) {
    return std::wcschr(L"，。、；：！？）》」』】〉”’…,.;:!?)", c) != nullptr;
}

// A line of a block: the block's characters [from, to).
struct Line {
    std::size_t from = 0, to = 0;
};

// The block's text broken into lines of at most `width` pixels: at its line feeds, after a space, around
// a wide character, and inside a word only when the word alone is wider than the line.
std::vector<Line> Wrap(Font& font, const std::wstring& text, int size, int width) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        int used = 0;
        std::size_t breakAt = 0; // a place to break after, 0 for none
        std::size_t i = start;
        std::size_t end = text.size();
        std::size_t next = text.size() + 1;
        for (; i < text.size(); ++i) {
            const wchar_t ch = text[i];
            if (ch == L'\n') {
                end = i;
                next = i + 1;
                break;
            }
            const int advance = font.Advance(ch, size);
            if (used + advance > width && i > start && !ClosesLine(ch)) {
                if (ch == L' ') {
                    end = i;
                    next = i + 1;
                } else if (breakAt > start) {
                    end = next = breakAt;
                } else {
                    end = next = i;
                }
                break;
            }
            used += advance;
            if (ch == L' ' || IsWide(ch) || (i + 1 < text.size() && IsWide(text[i + 1]))) breakAt = i + 1;
        }
        std::size_t trimmed = end;
        while (trimmed > start && text[trimmed - 1] == L' ') --trimmed;
        lines.push_back({start, trimmed});
        if (next > text.size()) break;
        start = next;
        while (start < text.size() && text[start] == L' ') ++start;
    }
    return lines;
}

void Render(Content& c) {
    c.frameWidth = std::max(0, c.width);
    c.frameHeight = std::max(0, c.height);
    c.pixels.assign(static_cast<std::size_t>(c.frameWidth) * c.frameHeight, kGround);
    c.drawnText.clear();
    for (int px = 0; px < c.frameWidth; ++px) {
        Put(c, px, 0, kFrame);
        Put(c, px, c.frameHeight - 1, kFrame);
    }
    for (int py = 0; py < c.frameHeight; ++py) {
        Put(c, 0, py, kFrame);
        Put(c, c.frameWidth - 1, py, kFrame);
    }
    if (c.blocks.empty()) return;
    Font font;
    if (!font.Ready()) return;
    const int bottom = c.frameHeight - kMargin + 4;
    int top = kMargin - 2;
    bool full = false;
    const PageText::Block* before = nullptr;
    for (const PageText::Block& block : c.blocks) {
        // The items of a list stand closer together than the blocks around them.
        if (before) top += before->kind == PageText::Block::kListItem && block.kind == PageText::Block::kListItem ? 0 : kBlockGap;
        before = &block;
        const bool heading = block.kind == PageText::Block::kHeading;
        const int size = heading ? kHeadingSize : kTextSize;
        const int lineHeight = size + 7;
        const std::uint32_t colour = heading ? kHeading : kText;
        int left = kMargin;
        if (block.kind == PageText::Block::kListItem) {
            int bullet = 0;
            for (const wchar_t* b = kBullet; *b; ++b) bullet += font.Advance(*b, size);
            if (top + lineHeight <= bottom) font.Draw(c, kBullet, left, top + size, size, colour);
            left += bullet;
        }
        const std::vector<Line> lines = Wrap(font, block.text, size, c.frameWidth - kMargin - left);
        std::size_t shown = 0;
        for (const Line& line : lines) {
            if (top + lineHeight > bottom) {
                full = true;
                break;
            }
            font.Draw(c, block.text.substr(line.from, line.to - line.from), left, top + size, size, colour);
            shown = line.to;
            top += lineHeight;
        }
        if (shown > 0) {
            if (!c.drawnText.empty()) c.drawnText += L'\n';
            c.drawnText += block.text.substr(0, shown);
        }
        if (full) break;
    }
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

// The page's answer, once it came, makes a new picture.
std::int32_t HasNewFrame(engine::WidgetContent* self) {
    Content& c = *Self(self);
    PageFetch::Result result;
    if (c.fetch && c.fetch->Take(result)) {
        if (result.ok) {
            c.blocks = std::move(result.blocks);
        } else {
            c.blocks.clear();
            c.blocks.push_back({PageText::Block::kHeading, kCannotOpen});
            c.blocks.push_back({PageText::Block::kParagraph, c.url});
            // Why: the answer's status ("HTTP status 404") or the transfer's failure.
            if (!result.error.empty())
                c.blocks.push_back({PageText::Block::kParagraph, std::wstring(result.error.begin(), result.error.end())});
        }
        c.dirty = true;
    }
    return c.dirty ? 1 : 0;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t w : text) {
        const auto cp = static_cast<std::uint32_t>(w);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x110000) {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The address as it is fetched: its alias applied, and the bytes outside printable ASCII escaped.
std::string FetchAddress(const std::wstring& url) {
    std::string address = Utf8(url);
    if (const char* aliases = std::getenv("ZOR_WIDGET_ALIAS")) {
        std::istringstream entries(aliases);
        for (std::string entry; entries >> entry;) {
            const std::size_t equals = entry.find('=');
            if (equals == std::string::npos || equals == 0) continue;
            const std::string from = entry.substr(0, equals);
            if (address.compare(0, from.size(), from) == 0) {
                address = entry.substr(equals + 1) + address.substr(from.size());
                break;
            }
        }
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : address) {
        const auto b = static_cast<unsigned char>(ch);
        if (b <= 0x20 || b >= 0x7F) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

void Navigate(engine::WidgetContent* self, const wchar_t* url, std::intptr_t) {
    Content& c = *Self(self);
    c.url = url ? url : L"";
    c.blocks.clear();
    c.dirty = true;
    if (c.url.empty()) {
        c.fetch.reset();
        return;
    }
    if (!c.fetch) c.fetch = std::make_unique<PageFetch>();
    c.fetch->Start(FetchAddress(c.url));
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

extern "C" __attribute__((visibility("default"))) std::int32_t WidgetContentLoading(engine::WidgetContent* self) {
    Content* c = self ? Self(self) : nullptr;
    return c && c->fetch && c->fetch->Busy() ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) std::uint32_t WidgetContentText(engine::WidgetContent* self,
                                                                                  wchar_t* text,
                                                                                  std::uint32_t capacity) {
    if (!self) return 0;
    const std::wstring& drawn = Self(self)->drawnText;
    if (text && capacity > 0) {
        const std::size_t n = std::min<std::size_t>(drawn.size(), capacity - 1);
        std::copy(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(n), text);
        text[n] = 0;
    }
    return static_cast<std::uint32_t>(drawn.size());
}

static_assert(std::is_same_v<decltype(&WidgetContentLoading), engine::WidgetContentLoadingFn>);
static_assert(std::is_same_v<decltype(&WidgetContentText), engine::WidgetContentTextFn>);
