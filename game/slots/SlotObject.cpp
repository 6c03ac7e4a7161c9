/*
 * Keeps and paints the parts that slot pictures have in common. Setters change the icon, flags,
 * texts and sprites, and a change marks the places where the object was drawn; the draw steps
 * paint those parts relative to the context's origin and pick the tint from the flags each time.
 * InitKind has to run before the setters, since it empties the fields they fill.
 */
#include "game/slots/SlotObject.h"

#include "game/common/PooledObjectFactory.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"

SlotObject::~SlotObject() {
    CHUDManager& manager = CHUDManager_Instance();
    if (countText_) manager.ReleaseTextBlock(countText_);
    if (labelText_) manager.ReleaseTextBlock(labelText_);
    for (CHUDSprite* sprite : {effect_, mark_, gain_})
        if (sprite) manager.ReleaseSprite(sprite);
}

// The text and sprite pointers are overwritten without a release, so this belongs on an object
// that holds none yet. The tint colours are read once here and kept.
void SlotObject::InitKind(int kind) {
    kind_ = kind;
    refCount_ = 0;
    flags_ = 0;
    countText_ = labelText_ = nullptr;
    effect_ = mark_ = gain_ = nullptr;
    places_.Clear();
    const CHUDRes& res = CHUDRes_Instance();
    tints_[0] = res.GetColor(kTintStyleUnusable);
    tints_[1] = res.GetColor(kTintStyleHeld);
    tints_[2] = res.GetColor(kTintStyleRequirement);
}

void SlotObject::Release() {
    if (refCount_ <= 0) return; // never placed: its maker still owns it
    // With two slots sharing the object, the first release takes 2 to 1, the second 1 to 0 and
    // deletes it; no member may be touched after that.
    if (--refCount_ == 0) PooledObjectFactory::Delete(this);
}

void SlotObject::SetIconSize(const HUD_SIZE& size) {
    if (size == icon_.GetSize()) return;
    icon_.SetSize(size);
    MarkChanged();
}

void SlotObject::SetIcon(int bgStyleId) {
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(bgStyleId);
    if (!style || style->id != bgStyleId) return;
    if (icon_.GetImage() == style->items[0]) return;
    icon_.SetImage(style->items[0]);
    MarkChanged();
}

// The object's texts are drawn wherever it is: they mark through it.
CHUDTextBlock* SlotObject::MakeText(int fontStyle, std::uint32_t format) {
    CHUDTextBlock* text = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (!text) return nullptr;
    text->SetMarkOwner(&places_);
    if (const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(fontStyle)) text->SetFont(*font);
    text->SetFormat(format);
    // A new block marks nothing until drawn, and the object may be on screen already.
    MarkChanged();
    return text;
}

void SlotObject::SetCountText(const std::wstring& text) {
    if (!countText_) countText_ = MakeText(kCountFontStyle, kCountFormat);
    if (!countText_) return;
    countText_->SetText(text);
}

void SlotObject::SetLabelText(const std::wstring& text) {
    if (!labelText_) labelText_ = MakeText(10000, kLabelFormat);
    if (!labelText_) return;
    labelText_->SetText(text);
}

namespace {
// Swaps the top byte only: 0xFF102030 with alpha 0x80 becomes 0x80102030.
std::uint32_t WithAlpha(std::uint32_t colour, std::uint8_t alpha) {
    return (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}
} // namespace

// The texts are left out of the comparison because they mark through places_ themselves. A text or
// sprite made after this call does not inherit the alpha.
void SlotObject::SetAlpha(std::uint8_t alpha) {
    bool changed = WithAlpha(icon_.GetColor(), alpha) != icon_.GetColor();
    icon_.SetColor(WithAlpha(icon_.GetColor(), alpha));
    for (CHUDTextBlock* text : {countText_, labelText_})
        if (text) text->SetColor(WithAlpha(text->GetColor(), alpha));
    for (CHUDSprite* sprite : {effect_, mark_, gain_})
        if (sprite) {
            changed = changed || WithAlpha(sprite->GetColor(), alpha) != sprite->GetColor();
            sprite->SetColor(WithAlpha(sprite->GetColor(), alpha));
        }
    if (changed) MarkChanged();
}

// The order of the tests is a priority. 0x24 joins unusable and marked, 0x13 joins held,
// slot-locked and not learned; so 0x41 (held and requirement) gives the held tint. Dragging alone
// tints nothing.
int SlotObject::GetTintStyle() const {
    if (flags_ & 0x24) return kTintStyleUnusable;
    if (flags_ & 0x13) return kTintStyleHeld;
    if (flags_ & 0x40) return kTintStyleRequirement;
    return 0;
}

bool SlotObject::GetTint(std::uint32_t& colour) const {
    const int style = GetTintStyle();
    if (!style) return false;
    // The three styles must stay consecutive and in the order InitKind reads them: 1302 - 1301
    // picks tints_[1].
    colour = tints_[style - kTintStyleUnusable];
    return true;
}

// Takes the member by reference, so a failed creation leaves it null rather than pointing at the
// released sprite.
void SlotObject::ReplaceSprite(CHUDSprite*& sprite, const std::string& file) {
    CHUDManager& manager = CHUDManager_Instance();
    if (sprite) manager.ReleaseSprite(sprite);
    sprite = manager.CreateSprite();
    if (!sprite) return;
    sprite->SetMarkOwner(&places_);
    sprite->SetName(file);
}

void SlotObject::SetEffectSprite(const std::string& file) {
    ReplaceSprite(effect_, file);
}

void SlotObject::SetMarkSprite(const std::string& file) {
    if (mark_ && mark_->GetName() == file) return;
    ReplaceSprite(mark_, file);
}

void SlotObject::SetGainSprite(const std::string& file) {
    ReplaceSprite(gain_, file);
}

void SlotObject::DrawIcon(const CHUDDrawContext& context) {
    // Notes the place being drawn, which is what lets a later MarkChanged reach it.
    places_.Drawn();
    icon_.SetMode(context.drawState);
    icon_.Draw(context.origin, context.clip);
}

void SlotObject::DrawTint(const CHUDDrawContext& context) {
    std::uint32_t colour = 0;
    if (!GetTint(colour)) return;
    // Insets the tint: a 32 x 32 icon gets 28 x 28 at offset 2, or 30 x 30 at offset 1 in draw
    // state 2.
    const int d = context.drawState == 2 ? 2 : 4;
    const HUD_SIZE& size = icon_.GetSize();
    HUD_RECT rect(context.origin.x + d / 2, context.origin.y + d / 2, size.width - d, size.height - d);
    if (!CHUDRenderer::ClipRect(rect, context.clip)) return;
    HUDFillRect fill;
    fill.x = rect.pos.x;
    fill.y = rect.pos.y;
    fill.width = rect.size.width;
    fill.height = rect.size.height;
    fill.colour = colour;
    // The frame layer: its rectangles go out after the icons' quads, so the see-through tint lies over
    // the icon instead of hiding it (the icon, drawn later behind it, would fail the depth test).
    CHUDRenderer_Instance().FillFrameRects(&fill, 1);
}

void SlotObject::DrawTexts(const CHUDDrawContext& context) {
    if (!countText_) return;
    countText_->SetSize(icon_.GetSize());
    countText_->Draw(HUD_POSITION(context.origin.x - 2, context.origin.y), context.clip);
}

void SlotObject::DrawLabel(const CHUDDrawContext& context) {
    if (!labelText_) return;
    labelText_->SetSize(icon_.GetSize());
    labelText_->Draw(context.origin, context.clip);
}

// The two roundings can differ by a pixel: a sprite 31 wide on an icon 32 wide lands at 0 with
// halfDifference (1 / 2) and at 1 without it (16 - 15).
void SlotObject::DrawCentredSprite(CHUDSprite* sprite, const CHUDDrawContext& context, bool halfDifference) {
    if (!sprite || !sprite->IsVisible()) return;
    const HUD_SIZE& icon = icon_.GetSize();
    const HUD_SIZE size = sprite->GetSize();
    HUD_POSITION at;
    if (halfDifference) {
        at.Init(context.origin.x + (icon.width - size.width) / 2, context.origin.y + (icon.height - size.height) / 2);
    } else {
        at.Init(context.origin.x + icon.width / 2 - size.width / 2, context.origin.y + icon.height / 2 - size.height / 2);
    }
    sprite->Draw(at, context.clip);
}

// The label and the gain sprite are not drawn here; a kind that shows them has to draw them
// itself.
void SlotObject::DrawCommon(const CHUDDrawContext& context) {
    DrawIcon(context);
    DrawTint(context);
    DrawTexts(context);
    DrawCentredSprite(effect_, context, true);
    DrawCentredSprite(mark_, context, false);
}
