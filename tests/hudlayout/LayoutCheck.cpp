#include "hudlayout/LayoutCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStyleStates.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDWindow.h"
#include "platform/Encoding.h"

namespace {

// What every text box must have room for: the digits and a Chinese character.
const wchar_t kProbe[] = L"0123456789国";
// A button's caption keeps this far from its left and right edges.
constexpr int kButtonMargin = 2;

bool Flag(const CHUDWindow* window, const char* name) {
    bool on = false;
    if (window->GetPropDynamic().GetBool(name, on)) return on;
    std::int32_t value = 0;
    return window->GetPropDynamic().GetInt(name, value) && value != 0;
}

std::string RectText(const HUD_RECT& r) {
    return std::to_string(r.pos.x) + "," + std::to_string(r.pos.y) + " " + std::to_string(r.size.width) + "x" +
           std::to_string(r.size.height);
}

// A text laid out as a control lays it out: the ink of its glyphs relative to the box (empty when nothing
// has ink) and whether it took more than one line.
struct Ink {
    bool any = false;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int lines = 0;
    int textHeight = 0;
};

Ink Measure(const CHUDFontStyle& font, std::uint32_t format, const HUD_SIZE& box, const std::wstring& text) {
    Ink ink;
    CHUDTextBlock* block = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (!block) return ink;
    block->SetFont(font);
    block->SetFormat(format);
    block->SetSize(box);
    block->SetText(text);
    ink.textHeight = block->GetTextSize().height;
    // A glyph's ink bounds are its picture's box with room for an outline and a shadow around it; the
    // outline's pixel lies in the picture's transparent border, so only a shadow's offset counts.
    const int spread = 1 + (font.shadow ? 0 : std::max(std::abs(font.shadowOffset.x), std::abs(font.shadowOffset.y)));
    ink.lines = static_cast<int>(block->GetLines().size());
    for (const CHUDTextBlock::Line& line : block->GetLines()) {
        for (std::size_t index : line.glyphs) {
            const CHUDGlyph* glyph = block->GetGlyph(index);
            HUD_RECT bounds;
            if (!glyph || !glyph->GetInkBounds(bounds) || bounds.size.width <= 0 || bounds.size.height <= 0)
                continue;
            const HUD_POSITION pen = block->GetGlyphPos(index);
            const int x = line.x + pen.x + bounds.pos.x + spread;
            const int y = line.y + pen.y + bounds.pos.y + spread;
            ink.any = true;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + bounds.size.width - 2 * spread);
            ink.bottom = std::max(ink.bottom, y + bounds.size.height - 2 * spread);
        }
    }
    CHUDManager_Instance().ReleaseTextBlock(block);
    return ink;
}

bool Wraps(std::uint32_t format) {
    return !(format & CHUDTextBlock::kSingleLine) && (format & (CHUDTextBlock::kLineBreaks | CHUDTextBlock::kWrap));
}

bool SamePiece(const CHUDStylePiece& a, const CHUDStylePiece& b) {
    return a.texture == b.texture && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(std::uint32_t argb) {
    const auto channel = [](std::uint32_t value) {
        const double c = static_cast<double>(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ColourText(std::uint32_t argb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(argb & 0xFFFFFF));
    return text;
}

} // namespace

LayoutCheck::LayoutCheck(std::string clientFolder, std::string file)
    : clientFolder_(std::move(clientFolder)), file_(std::move(file)) {}

void LayoutCheck::Report(const CHUDWindow* window, const std::string& why) {
    findings_.push_back(file_ + ": " + window->GetWindowName() + ": " + why);
}

void LayoutCheck::CheckTree(CHUDWindow* root, bool isDialog) {
    if (!root) return;
    if (isDialog) CheckBody(root);
    CheckWindow(root);
}

void LayoutCheck::CheckWindow(CHUDWindow* window) {
    CheckText(window);
    CheckContrast(window);
    CheckCheckedLook(window);
    CheckExpanders(window);
    auto* container = dynamic_cast<CHUDContainer*>(window);
    if (!container) return;
    CheckBandEdges(container);
    if (dynamic_cast<CHUDDialog*>(container)) CheckTitleBar(container);
    for (CHUDWindow* child : container->GetChildren()) {
        CheckInsideParent(child);
        CheckWindow(child);
    }
}

namespace {

// The rows of a split style's caption band edge (frame-relative), when its top row is a caption band:
// much taller than its bottom row. The edge is the band's last rows, drawn as a line across the frame.
bool BandEdge(const CHUDWindow* frame, int& first, int& last) {
    const CHUDSplitStyle* split = frame->GetSplitStyle();
    if (!split) return false;
    const int top = split->states[0][0].height;
    const int bottom = split->states[0][6].height;
    if (top < bottom + 8) return false;
    first = top - 3;
    last = top - 1;
    return true;
}

// The rows the ink of a label's or button's text takes (control-relative): its caption, or, for a text
// the code fills in, the digits and a Chinese character laid out as the control lays out its line.
bool TextRows(CHUDWindow* window, int& top, int& bottom) {
    const CHUDFontStyle* font = window->GetFontStyle();
    if (!font || !font->font) return false;
    std::uint32_t format = 0;
    std::wstring caption;
    if (auto* button = dynamic_cast<CHUDButton*>(window)) {
        format = button->GetCaptionBlock() ? button->GetCaptionBlock()->GetFormat() : CHUDButton::kCaptionFormat;
        caption = button->GetCaption();
    } else if (auto* label = dynamic_cast<CHUDLabel*>(window)) {
        format = label->GetTextFormat();
        caption = label->GetCaption();
    } else {
        return false;
    }
    format &= ~(CHUDTextBlock::kLineBreaks | CHUDTextBlock::kWrap);
    const Ink ink = Measure(*font, format, window->GetSize(), caption.empty() ? std::wstring(kProbe) : caption);
    if (!ink.any) return false;
    top = ink.top;
    bottom = ink.bottom;
    return true;
}

} // namespace

void LayoutCheck::CheckBandEdges(CHUDContainer* container) {
    // Frames drawn in the container's space: its own (a panel or row; a dialog's band is its title bar)
    // and those of its children.
    std::vector<std::pair<const CHUDWindow*, HUD_RECT>> frames;
    if (!dynamic_cast<CHUDDialog*>(container))
        frames.emplace_back(container, HUD_RECT(HUD_POSITION(0, 0), container->GetSize()));
    for (CHUDWindow* child : container->GetChildren())
        if (!dynamic_cast<CHUDDialog*>(child)) frames.emplace_back(child, child->GetRect());
    for (const auto& [frame, at] : frames) {
        int first = 0, last = 0;
        if (!BandEdge(frame, first, last)) continue;
        first += at.pos.y;
        last += at.pos.y;
        for (CHUDWindow* text : container->GetChildren()) {
            if (text == frame) continue;
            const HUD_RECT& r = text->GetRect();
            if (r.pos.x >= at.pos.x + at.size.width || r.pos.x + r.size.width <= at.pos.x) continue;
            int top = 0, bottom = 0;
            if (!TextRows(text, top, bottom)) continue;
            if (r.pos.y + top <= last && r.pos.y + bottom >= first)
                Report(text, "the caption band's edge of " + frame->GetWindowName() + " (split style " +
                                 std::to_string(frame->GetSplitStyle()->id) + ", rows " + std::to_string(first) + ".." +
                                 std::to_string(last) + ") runs through its text (ink " +
                                 std::to_string(r.pos.y + top) + ".." + std::to_string(r.pos.y + bottom) + ")");
        }
    }
}

void LayoutCheck::CheckTitleBar(CHUDContainer* dialog) {
    int first = 0, last = 0;
    if (!BandEdge(dialog, first, last)) return;
    for (CHUDWindow* child : dialog->GetChildren()) {
        if (!child->IsVisible()) continue;
        const HUD_RECT& r = child->GetRect();
        if (r.size.width <= 0 || r.size.height <= 0 || r.pos.y >= first) continue;
        if (r.pos.y + r.size.height > last)
            Report(child, "starts in the title bar (rows 0.." + std::to_string(first - 1) + ") and reaches over its edge (" +
                              RectText(r) + ")");
    }
}

void LayoutCheck::CheckContrast(CHUDWindow* window) {
    if (!dynamic_cast<CHUDEditBox*>(window)) return;
    const CHUDColorStyle* colours = window->GetColorStyle();
    const CHUDSplitStyle* split = window->GetSplitStyle();
    if (!colours || !split) return;
    for (int state : {kHUDStateNormal, kHUDStateDisable}) {
        const CHUDStylePiece& face = split->states[state][4];
        const Texture* texture = TextureOf(face);
        if (!texture || face.width <= 0 || face.height <= 0) continue;
        // The face's colour: the mean of its texels, over black where they are see-through.
        const HUD_POSITION at = Place(face);
        double sum[3] = {};
        for (int y = at.y; y < at.y + face.height; ++y)
            for (int x = at.x; x < at.x + face.width; ++x) {
                const std::uint32_t t = texture->texels[static_cast<std::size_t>(y) * texture->width + x];
                const double alpha = static_cast<double>(t >> 24) / 255.0;
                for (int c = 0; c < 3; ++c) sum[c] += alpha * static_cast<double>((t >> (16 - 8 * c)) & 0xFF);
            }
        const double count = static_cast<double>(face.width) * face.height;
        std::uint32_t faceColour = 0xFF000000;
        for (int c = 0; c < 3; ++c)
            faceColour |= static_cast<std::uint32_t>(std::lround(sum[c] / count)) << (16 - 8 * c);
        const std::uint32_t text = colours->colors[0][state];
        const double contrast = Contrast(text, faceColour);
        if (contrast < kLeastContrast) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
            Report(window, std::string(kHUDStateNames[state]) + " text " + ColourText(text) + " on its face " +
                               ColourText(faceColour) + " (split style " + std::to_string(split->id) +
                               ") has a contrast of " + ratio + ":1");
        }
    }
}

void LayoutCheck::CheckInsideParent(CHUDWindow* window) {
    const CHUDWindow* parent = window->GetParent();
    if (!parent) return;
    const HUD_RECT& r = window->GetRect();
    const HUD_SIZE p = parent->GetSize();
    if (r.pos.x < 0 || r.pos.y < 0 || r.pos.x + r.size.width > p.width || r.pos.y + r.size.height > p.height)
        Report(window, "lies outside its parent " + parent->GetWindowName() + " (" + RectText(r) + " in " +
                           std::to_string(p.width) + "x" + std::to_string(p.height) + ")");
}

void LayoutCheck::CheckText(CHUDWindow* window) {
    const CHUDFontStyle* font = window->GetFontStyle();
    if (!font || !font->font) return;
    const HUD_SIZE size = window->GetSize();
    // A control of no height or width shows nothing (a list view's hidden column header).
    if (size.width <= 0 || size.height <= 0) return;
    // The text's box in the control, the format it is laid out with, and its caption.
    HUD_RECT area(0, 0, size.width, size.height);
    std::uint32_t format = 0;
    std::wstring caption;
    bool scrolls = false;
    int margin = kButtonMargin; // a button's room on each side
    int editAlign = -1; // an edit box aligns its line itself: the text format's vertical bits
    if (auto* edit = dynamic_cast<CHUDEditBox*>(window)) {
        area = edit->GetTextArea();
        format = edit->GetTextBlock() ? edit->GetTextBlock()->GetFormat() : CHUDTextBlock::kClip;
        editAlign = static_cast<int>(edit->GetTextFormat());
        scrolls = true;
    } else if (auto* button = dynamic_cast<CHUDButton*>(window)) {
        format = button->GetCaptionBlock() ? button->GetCaptionBlock()->GetFormat() : CHUDButton::kCaptionFormat;
        caption = button->GetCaption();
        // A caption of words keeps clear of the drawn edge of the button's frame (a picture button has none);
        // a caption of one character is the button's mark, centred on its face.
        const CHUDSplitStyle* split = button->GetSplitStyle();
        const int edge = split && caption.size() > 1 ? EdgeWidth(split->states[0]) : 0;
        margin = std::max(kButtonMargin, edge > 0 ? edge + kCaptionGap : 0);
        area = HUD_RECT(margin, 0, size.width - 2 * margin, size.height);
    } else if (auto* label = dynamic_cast<CHUDLabel*>(window)) {
        format = label->GetTextFormat();
        caption = label->GetCaption();
    } else if (auto* check = dynamic_cast<CHUDCheckBox*>(window)) {
        format = check->GetCaptionFormat();
        caption = check->GetCaption();
        const CHUDBGStyle* bg = check->GetBGStyle();
        if (bg && format == CHUDCheckBox::kCaptionFormat) area.pos.x = bg->items[0][0].width + 2;
        area.size.width = size.width - area.pos.x;
    } else if (auto* radio = dynamic_cast<CHUDRadioButton*>(window)) {
        format = radio->GetCaptionFormat();
        caption = radio->GetCaption();
        const CHUDBGStyle* bg = radio->GetBGStyle();
        if (bg && format == CHUDRadioButton::kCaptionFormat && !radio->GetForceSplitRender())
            area.pos.x = bg->items[0][0].width + 2;
        area.size.width = size.width - area.pos.x;
    } else {
        return;
    }
    if (Flag(window, "Clips")) return;

    // Height: the digits and a Chinese character laid out on one line, as the control places it.
    const std::uint32_t oneLine = (format & ~(CHUDTextBlock::kLineBreaks | CHUDTextBlock::kWrap));
    // A caption's box is the whole control even where it is drawn shifted (check boxes, buttons' margins).
    const HUD_SIZE box = editAlign >= 0 ? area.size : size;
    Ink probe = Measure(*font, oneLine, box, kProbe);
    if (probe.any) {
        int offset = 0; // from the box's top to the area's top
        if (editAlign >= 0) {
            if (editAlign & CHUDTextBlock::kAlignMiddle)
                offset = (area.size.height - probe.textHeight) / 2;
            else if (editAlign & CHUDTextBlock::kAlignBottom)
                offset = area.size.height - probe.textHeight;
        }
        const int top = probe.top + offset;
        const int bottom = probe.bottom + offset;
        if (top < 0 || bottom > area.size.height)
            Report(window, "too low for its font: the glyphs reach from " + std::to_string(top) + " to " +
                               std::to_string(bottom) + " in a text area " + std::to_string(area.size.height) +
                               " high");
    }

    // Width: the caption on its line(s) inside the area.
    if (caption.empty() || scrolls || Wraps(format)) return;
    const Ink text = Measure(*font, format, size, caption);
    if (!text.any) return;
    const int shift = area.pos.x - (dynamic_cast<CHUDButton*>(window) ? margin : 0);
    const int left = text.left + shift;
    const int right = text.right + shift;
    if (left < area.pos.x || right > area.pos.x + area.size.width)
        Report(window, "caption \"" + platform::WideToUtf8(caption) + "\" is " + std::to_string(text.right - text.left) +
                           " wide, its room " + std::to_string(area.size.width) + " (ink " + std::to_string(left) +
                           ".." + std::to_string(right) + ")");
}

void LayoutCheck::CheckExpanders(CHUDWindow* window) {
    if (!dynamic_cast<CHUDTree*>(window) && !dynamic_cast<CHUDTreeView*>(window)) return;
    // A tree draws its items' expander marks from its background style: collapsed (normal), expanded
    // (pressed), each beside a text row.
    const CHUDBGStyle* bg = window->GetBGStyle();
    if (!bg) {
        Report(window, "has no background style, so no expander marks");
        return;
    }
    const CHUDStylePiece& collapsed = bg->items[0][0];
    const CHUDStylePiece& expanded = bg->items[0][1];
    if (collapsed.height > kExpanderMostHeight)
        Report(window, "background style " + std::to_string(bg->id) + " draws its expander marks " +
                           std::to_string(collapsed.width) + "x" + std::to_string(collapsed.height) +
                           ", taller than a text row");
    else if (SamePiece(collapsed, expanded))
        Report(window, "background style " + std::to_string(bg->id) + " draws expanded as collapsed");
}

void LayoutCheck::CheckCheckedLook(CHUDWindow* window) {
    if (!dynamic_cast<CHUDCheckBox*>(window) && !dynamic_cast<CHUDRadioButton*>(window)) return;
    // A radio button drawn as a frame (a tab) shows its checked state with its second frame style.
    if (auto* radio = dynamic_cast<CHUDRadioButton*>(window); radio && radio->GetForceSplitRender()) {
        const CHUDSplitStyle* plus = radio->GetStylePlus();
        if (!plus || plus == radio->GetSplitStyle())
            Report(window, "is drawn as a frame without a second frame style (StylePlus) for its checked look");
        return;
    }
    const CHUDBGStyle* bg = window->GetBGStyle();
    if (!bg) {
        Report(window, "has no background style, so no checked look");
        return;
    }
    const CHUDStylePiece& unchecked = bg->items[0][0];
    const CHUDStylePiece& checked = bg->items[1][0];
    if (!checked.texture || checked.width <= 0 || checked.height <= 0)
        Report(window, "background style " + std::to_string(bg->id) + " has no checked look");
    else if (SamePiece(unchecked, checked))
        Report(window, "background style " + std::to_string(bg->id) + " draws checked as unchecked");
}

void LayoutCheck::CheckBody(CHUDWindow* dialog) {
    if (Flag(dialog, "SeeThrough")) return;
    const CHUDSplitStyle* split = dialog->GetSplitStyle();
    if (!split) {
        Report(dialog, "has no body (no split style) and its layout does not say SeeThrough");
        return;
    }
    const CHUDStylePiece& centre = split->states[0][4];
    std::string texture;
    if (!centre.texture || !HUDTextureService::Device().QueryTextureFileName(centre.texture, texture)) {
        Report(dialog, "the body of split style " + std::to_string(split->id) + " has no texture");
        return;
    }
    const int alpha = LowestAlpha(centre);
    if (alpha < 0)
        Report(dialog, "cannot read the body texture " + texture);
    else if (alpha < 255)
        Report(dialog, "the body (split style " + std::to_string(split->id) + ", " + texture + ") is see-through: alpha " +
                           std::to_string(alpha) + ", and its layout does not say SeeThrough");
}

const LayoutCheck::Texture* LayoutCheck::TextureOf(const CHUDStylePiece& piece) {
    std::string path;
    if (!piece.texture || !HUDTextureService::Device().QueryTextureFileName(piece.texture, path)) return nullptr;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') path = clientFolder_ + "/" + path;
    auto found = textures_.find(path);
    if (found == textures_.end()) {
        Texture texture;
        std::ifstream in(path, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
        if (data.size() >= 18 && byte(2) == 2 && (byte(16) == 32 || byte(16) == 24)) {
            const int w = byte(12) | byte(13) << 8;
            const int h = byte(14) | byte(15) << 8;
            const int bytes = byte(16) / 8;
            const bool topFirst = (byte(17) & 0x20) != 0;
            const std::size_t start = 18 + byte(0);
            if (data.size() >= start + static_cast<std::size_t>(w) * h * bytes) {
                texture.width = w;
                texture.height = h;
                texture.texels.resize(static_cast<std::size_t>(w) * h);
                for (int row = 0; row < h; ++row) {
                    const int stored = topFirst ? row : h - 1 - row;
                    for (int col = 0; col < w; ++col) {
                        const std::size_t at = start + (static_cast<std::size_t>(stored) * w + col) * bytes;
                        const std::uint32_t alpha = bytes == 4 ? byte(at + 3) : 255;
                        texture.texels[static_cast<std::size_t>(row) * w + col] =
                            alpha << 24 | std::uint32_t(byte(at + 2)) << 16 | std::uint32_t(byte(at + 1)) << 8 | byte(at);
                    }
                }
            }
        }
        found = textures_.emplace(path, std::move(texture)).first;
    }
    const Texture& texture = found->second;
    if (texture.texels.empty()) return nullptr;
    const HUD_POSITION at = Place(piece);
    if (at.x < 0 || at.y < 0 || at.x + piece.width > texture.width || at.y + piece.height > texture.height)
        return nullptr;
    return &texture;
}

HUD_POSITION LayoutCheck::Place(const CHUDStylePiece& piece) {
    // A split style keeps its pieces' places relative to its first piece; the texture coordinates, made
    // with the size the texture device gives the texture, hold where each lies in the texture.
    const HUD_SIZE size = CHUDManager::GetTextureSize(piece.texture);
    return HUD_POSITION(static_cast<int>(std::lround(piece.u * static_cast<float>(size.width) - 0.5f)),
                        static_cast<int>(std::lround(piece.v * static_cast<float>(size.height) - 0.5f)));
}

int LayoutCheck::EdgeWidth(const CHUDStylePiece* pieces) {
    const CHUDStylePiece& left = pieces[3];
    const CHUDStylePiece& centre = pieces[4];
    const CHUDStylePiece& right = pieces[5];
    const Texture* texture = TextureOf(left);
    if (!texture || TextureOf(centre) != texture || TextureOf(right) != texture || centre.width <= 0 ||
        centre.height <= 0 || left.height <= 0)
        return 0;
    const auto texel = [&](int x, int y) { return texture->texels[static_cast<std::size_t>(y) * texture->width + x]; };
    const HUD_POSITION l = Place(left), c = Place(centre), r = Place(right);
    const std::uint32_t body = texel(c.x + centre.width / 2, c.y + centre.height / 2);
    const int row = left.height / 2;
    int from = 0; // columns of the left piece, from the outside in, until the body's colour
    while (from < left.width && texel(l.x + from, l.y + row) != body) ++from;
    int to = 0; // and of the right piece, from the outside in
    while (to < right.width && texel(r.x + right.width - 1 - to, r.y + std::min(row, right.height - 1)) != body) ++to;
    return std::max(from, to);
}

int LayoutCheck::LowestAlpha(const CHUDStylePiece& piece) {
    const Texture* texture = TextureOf(piece);
    if (!texture || piece.width <= 0 || piece.height <= 0) return -1;
    const HUD_POSITION at = Place(piece);
    std::uint32_t lowest = 255;
    for (int row = at.y; row < at.y + piece.height; ++row)
        for (int col = at.x; col < at.x + piece.width; ++col)
            lowest = std::min(lowest, texture->texels[static_cast<std::size_t>(row) * texture->width + col] >> 24);
    return static_cast<int>(lowest);
}
