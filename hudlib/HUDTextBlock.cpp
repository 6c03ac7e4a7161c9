#include "hudlib/HUDTextBlock.h"

#include <algorithm>
#include <cwchar>

#include "hudlib/CHUDFont.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawPlaces.h"
#include "hudlib/HUDDrawnChangeScope.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "platform/Clock.h"

namespace {

// The font caches hold UTF-16 units: a character beyond them shows as the replacement character.
std::uint16_t GlyphCode(wchar_t c) {
    const auto value = static_cast<std::uint32_t>(c);
    return value > 0xFFFF ? 0xFFFD : static_cast<std::uint16_t>(value);
}

constexpr std::uint16_t kLineFeed = 10;

// Moves on when every block's kept quads go stale at once.
std::uint32_t g_keptEpoch = 0;

// A block belongs to the dialog whose walk drew it last while that walk is the dialog's last one: a change
// to it marks that dialog only (its colour or size set for the look being drawn, its text set by the game).
// One never drawn that changes while a dialog is drawn is that dialog's (a row scrolled into view laid
// out for its first draw). One never drawn that changes outside a dialog's draw is on no screen (a
// tooltip's text made while its window is not hovered): nothing is marked, and whatever draws it first
// is walked for a mark of its own. Otherwise every dialog is walked after it.
void MarkBlockChanged(std::uint32_t drawnInSlot, std::uint32_t drawnInUnitWalk, bool drawn) {
    if (HUDMarkUnitOfWalk(drawnInSlot, drawnInUnitWalk)) return;
    HUDDrawUnit* unit = CHUDChangeStamp::CurrentUnit();
    if (unit && drawnInUnitWalk == 0)
        unit->mark = CHUDChangeStamp::MarkUnit();
    else if (drawn)
        HUDMarkChanged();
}

} // namespace

void CHUDTextBlock::ForgetKeptGeometry() {
    ++g_keptEpoch;
    HUDMarkChanged();
}

std::uint32_t CHUDTextBlock::KeptGeometryEpoch() {
    return g_keptEpoch;
}

void CHUDTextBlock::MarkChanged() {
    if (markOwner_)
        markOwner_->MarkChanged();
    else
        MarkBlockChanged(drawnInSlot_, drawnInUnitWalk_, drawn_ != 0);
}

void CHUDTextBlock::Changed() {
    ++version_;
    MarkChanged();
}

CHUDTextBlock::CHUDTextBlock(CHUDManager& manager) : manager_(manager) {}

CHUDTextBlock::~CHUDTextBlock() {
    GiveBackGlyphs();
}

void CHUDTextBlock::SetFont(const CHUDFontStyle& style) {
    fontStyle_ = style;
    fontSet_ = 1;
}

void CHUDTextBlock::SetSize(const HUD_SIZE& size) {
    if (size == boxSize_) return;
    boxSize_ = size;
    layoutNeeded_ = 1;
    MarkChanged();
}

void CHUDTextBlock::SetFormat(std::uint32_t flags) {
    if (flags == format_) return;
    if ((flags ^ format_) & kLayoutBits) layoutNeeded_ = 1;
    format_ = flags;
    Changed();
    inkNeeded_ = 1;
    for (const GlyphEntry& entry : glyphs_) entry.glyph->format = flags;
}

void CHUDTextBlock::SetColor(std::uint32_t argb) {
    // Every glyph holds the block's colour already (glyphs are made with it).
    if (argb == colour_) return;
    colour_ = argb;
    Changed();
    for (const GlyphEntry& entry : glyphs_) entry.glyph->textColour = argb;
}

void CHUDTextBlock::SetShadowColor(std::uint32_t argb) {
    if (argb == shadowColour_) return;
    shadowColour_ = argb;
    Changed();
    for (const GlyphEntry& entry : glyphs_) entry.glyph->shadowColour = argb;
}

int CHUDTextBlock::SetText(const wchar_t* text, int length) {
    if (text_ != (text ? text : L"")) SetTextN(text, length);
    return 1;
}

void CHUDTextBlock::SetTextN(const wchar_t* text, int length) {
    GiveBackGlyphs();
    if (!text) text = L"";
    std::size_t count = std::wcslen(text);
    if (length >= 0 && static_cast<std::size_t>(length) < count) count = static_cast<std::size_t>(length);
    text_.assign(text, count);
    layoutNeeded_ = 1;
    MarkChanged();
}

const HUD_SIZE& CHUDTextBlock::GetTextSize() {
    if (layoutNeeded_) Layout();
    return textSize_;
}

HUD_SIZE CHUDTextBlock::GetCharSize(int index) {
    if (glyphs_.empty() && !text_.empty()) CreateGlyphs();
    if (index < 0 || static_cast<std::size_t>(index) >= glyphs_.size()) return HUD_SIZE();
    const CHUDGlyph* glyph = glyphs_[static_cast<std::size_t>(index)].glyph;
    if (glyph->GetChar() == kLineFeed && (format_ & kLineBreaks)) return HUD_SIZE();
    return HUD_SIZE(glyph->GetAdvance(), glyph->GetLineHeight());
}

void CHUDTextBlock::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    lastDraw_ = platform::GetTickCountMs();
    drawn_ = 1;
    drawnInWalk_ = CHUDChangeStamp::GetWalk();
    drawnInSlot_ = CHUDChangeStamp::CurrentSlot();
    drawnInUnitWalk_ = CHUDChangeStamp::CurrentUnitWalk();
    {
        // Laid out for this very draw: the walk under way draws the new layout, so its mark does not walk the
        // dialog again in the next frame.
        HUDDrawnChangeScope drawnHere;
        if (released_) {
            GiveBackGlyphs();
            released_ = 0;
            layoutNeeded_ = 1;
        }
        if (layoutNeeded_) Layout();
        if (inkNeeded_) MeasureInk();
    }
    KeptKey key;
    key.origin = origin;
    key.clip = clip;
    key.format = format_;
    key.colour = colour_;
    key.shadowColour = shadowColour_;
    key.version = version_;
    key.epoch = g_keptEpoch;
    key.glyphMode = CHUDManager_Instance().GetGlyphDrawMode();
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    if (keptValid_ && key == keptKey_) {
        renderer.Replay(kept_);
        return;
    }
    keptValid_ = false;
    if (renderer.IsRecording()) {
        DrawGlyphs(origin, clip);
        return;
    }
    kept_.Clear();
    renderer.BeginRecording(&kept_);
    DrawGlyphs(origin, clip);
    renderer.EndRecording();
    keptValid_ = kept_.complete;
    keptKey_ = key;
}

void CHUDTextBlock::DrawGlyphs(const HUD_POSITION& origin, const HUD_RECT& clip) {
    // The block's glyph quads go over in runs, one call per run of one page.
    CHUDGlyph::OpenRun();
    const bool clipped = (format_ & kClip) != 0;
    const std::int64_t clipRight = std::int64_t(clip.pos.x) + clip.size.width;
    const std::int64_t clipBottom = std::int64_t(clip.pos.y) + clip.size.height;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const HUD_POSITION lineOrigin(origin.x + line.x, origin.y + line.y);
        if (clipped) {
            const HUD_RECT& ink = lineInk_[l];
            const std::int64_t left = std::int64_t(lineOrigin.x) + ink.pos.x;
            const std::int64_t top = std::int64_t(lineOrigin.y) + ink.pos.y;
            if (ink.size.width <= 0 || left >= clipRight || left + ink.size.width <= clip.pos.x || top >= clipBottom ||
                top + ink.size.height <= clip.pos.y)
                continue;
        }
        for (std::size_t index : line.glyphs) {
            const GlyphEntry& entry = glyphs_[index];
            entry.glyph->Draw(HUD_POSITION(lineOrigin.x + entry.x, lineOrigin.y + entry.y), clip);
        }
    }
    CHUDGlyph::CloseRun();
}

void CHUDTextBlock::ReleaseIfIdle(std::uint32_t now, std::uint32_t onScreenWalk) {
    if (onScreenWalk != 0 && drawnInWalk_ == onScreenWalk) lastDraw_ = now;
    // Drawn by a unit that the last frame did not walk: its kept submissions still show the block.
    if (CHUDChangeStamp::UnitWalkOnScreen(drawnInSlot_, drawnInUnitWalk_)) lastDraw_ = now;
    // Unsigned difference: correct across the wrap of the millisecond counter.
    if (now - lastDraw_ <= kIdleReleaseMs) return;
    if (released_ && glyphs_.empty()) return; // given back already: nothing changes
    released_ = 1;
    GiveBackGlyphs();
}

const CHUDGlyph* CHUDTextBlock::GetGlyph(std::size_t index) const {
    return index < glyphs_.size() ? glyphs_[index].glyph : nullptr;
}

HUD_POSITION CHUDTextBlock::GetGlyphPos(std::size_t index) const {
    return index < glyphs_.size() ? HUD_POSITION(glyphs_[index].x, glyphs_[index].y) : HUD_POSITION();
}

void CHUDTextBlock::CreateGlyphs() {
    Changed();
    glyphs_.reserve(text_.size());
    for (wchar_t c : text_) {
        CHUDGlyph* glyph = manager_.CreateGlyph();
        if (!glyph) continue; // an exhausted pool leaves the character out
        glyph->fontStyle = fontStyle_;
        glyph->SetChar(GlyphCode(c));
        glyph->format = format_;
        glyph->textColour = colour_;
        glyph->shadowColour = shadowColour_;
        glyphs_.push_back(GlyphEntry{0, 0, glyph});
    }
}

void CHUDTextBlock::GiveBackGlyphs() {
    for (const GlyphEntry& entry : glyphs_) manager_.ReleaseGlyph(entry.glyph);
    glyphs_.clear();
    lines_.clear();
    inkNeeded_ = 1;
    Changed();
    keptValid_ = false;
    kept_.Forget();
}

int CHUDTextBlock::FontLineSpacing() const {
    return fontStyle_.font ? fontStyle_.font->GetLineSpacing() : 0;
}

void CHUDTextBlock::Layout() {
    ++layoutCount_;
    Changed();
    if (glyphs_.empty() && !text_.empty()) CreateGlyphs();
    lines_.clear();

    const bool single = (format_ & kSingleLine) || !(format_ & (kLineBreaks | kWrap));
    const bool wrap = !single && !(format_ & kLineBreaks) && (format_ & kWrap);
    const int spacing = FontLineSpacing();

    Line line;
    line.height = spacing;
    int penX = 0;
    int penY = 0;
    const auto endLine = [&]() {
        line.width = penX;
        penY += line.height;
        lines_.push_back(std::move(line));
        line = Line();
        line.height = spacing;
        penX = 0;
    };
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        GlyphEntry& entry = glyphs_[i];
        const CHUDGlyph& glyph = *entry.glyph;
        if (!single && glyph.GetChar() == kLineFeed) {
            endLine();
            continue;
        }
        // Wrapping is by character, and a glyph wider than the box leaves an empty line before it.
        if (wrap && penX + glyph.GetAdvance() > boxSize_.width) endLine();
        // A line's first glyph whose ink starts left of its pen (the hook of a "J") moves right by that
        // much: the box's clip would cut it off.
        if (line.glyphs.empty() && glyph.GetOffset().x < 0) penX = -glyph.GetOffset().x;
        entry.x = penX;
        entry.y = penY;
        line.glyphs.push_back(i);
        line.height = std::max(line.height, glyph.GetLineHeight());
        penX += glyph.GetAdvance();
    }
    // One line always in single-line mode; otherwise the last line only when it holds glyphs.
    if (single || !line.glyphs.empty()) endLine();

    textSize_ = HUD_SIZE();
    for (const Line& l : lines_) {
        textSize_.width = std::max(textSize_.width, l.width);
        textSize_.height += l.height;
    }
    int y = 0;
    if (format_ & kAlignTop)
        y = 0;
    else if (format_ & kAlignMiddle)
        y = (boxSize_.height - textSize_.height) / 2;
    else if (format_ & kAlignBottom)
        y = boxSize_.height - textSize_.height;
    for (Line& l : lines_) {
        if (format_ & kAlignLeft)
            l.x = 0;
        else if (format_ & kAlignCenter)
            l.x = (boxSize_.width - l.width) / 2;
        else if (format_ & kAlignRight)
            l.x = boxSize_.width - l.width;
        else
            l.x = 0;
        l.y = y;
    }
    layoutNeeded_ = 0;
    inkNeeded_ = 1;
}

void CHUDTextBlock::MeasureInk() {
    Changed();
    lineInk_.assign(lines_.size(), HUD_RECT());
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        for (std::size_t index : lines_[l].glyphs) {
            const GlyphEntry& entry = glyphs_[index];
            HUD_RECT ink;
            if (!entry.glyph->GetInkBounds(ink)) continue;
            const std::int64_t x0 = std::int64_t(entry.x) + ink.pos.x, y0 = std::int64_t(entry.y) + ink.pos.y;
            const std::int64_t x1 = x0 + ink.size.width, y1 = y0 + ink.size.height;
            if (!any) {
                left = x0, top = y0, right = x1, bottom = y1;
                any = true;
            } else {
                left = std::min(left, x0), top = std::min(top, y0);
                right = std::max(right, x1), bottom = std::max(bottom, y1);
            }
        }
        if (any)
            lineInk_[l].Init(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                             static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top));
    }
    inkNeeded_ = 0;
}
