#include "hudlayout/LayoutCheck.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "hudlib/CHUDBGStyle.h"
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
    CheckCheckedLook(window);
    CheckExpanders(window);
    auto* container = dynamic_cast<CHUDContainer*>(window);
    if (!container) return;
    CheckBandEdges(container);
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
    int editAlign = -1; // an edit box aligns its line itself: the text format's vertical bits
    if (auto* edit = dynamic_cast<CHUDEditBox*>(window)) {
        area = edit->GetTextArea();
        format = edit->GetTextBlock() ? edit->GetTextBlock()->GetFormat() : CHUDTextBlock::kClip;
        editAlign = static_cast<int>(edit->GetTextFormat());
        scrolls = true;
    } else if (auto* button = dynamic_cast<CHUDButton*>(window)) {
        format = button->GetCaptionBlock() ? button->GetCaptionBlock()->GetFormat() : CHUDButton::kCaptionFormat;
        caption = button->GetCaption();
        area = HUD_RECT(kButtonMargin, 0, size.width - 2 * kButtonMargin, size.height);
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
    const int shift = area.pos.x - (dynamic_cast<CHUDButton*>(window) ? kButtonMargin : 0);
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
    const int alpha = LowestAlpha(texture, centre.x, centre.y, centre.width, centre.height);
    if (alpha < 0)
        Report(dialog, "cannot read the body texture " + texture);
    else if (alpha < 255)
        Report(dialog, "the body (split style " + std::to_string(split->id) + ", " + texture + ") is see-through: alpha " +
                           std::to_string(alpha) + ", and its layout does not say SeeThrough");
}

int LayoutCheck::LowestAlpha(const std::string& textureFile, int x, int y, int width, int height) {
    std::string path = textureFile;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') path = clientFolder_ + "/" + path;
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 18) return -1;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
    const int type = byte(2);
    const int w = byte(12) | byte(13) << 8;
    const int h = byte(14) | byte(15) << 8;
    const int bits = byte(16);
    const bool topFirst = (byte(17) & 0x20) != 0;
    if (type != 2 || (bits != 32 && bits != 24)) return -1;
    if (bits == 24) return 255;
    const std::size_t start = 18 + byte(0);
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w || y + height > h) return -1;
    if (data.size() < start + std::size_t(w) * h * 4) return -1;
    int lowest = 255;
    for (int row = y; row < y + height; ++row) {
        const int stored = topFirst ? row : h - 1 - row;
        for (int col = x; col < x + width; ++col)
            lowest = std::min<int>(lowest, byte(start + (std::size_t(stored) * w + col) * 4 + 3));
    }
    return lowest;
}
