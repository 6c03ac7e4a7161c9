/*
 * Draws the first image of a background style and reports clicks on it. Init takes the style
 * either from the dynamic backgrounds, which must be given back, or from the fixed ones, which are
 * only borrowed; dynamic_ remembers which, for the destructor. The asked size is kept so that
 * InitLike can repeat the same Init on another element.
 */
#include "game/richtext/RichImageElement.h"

#include "game/richtext/GuiIntPairEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"

RichImageElement::~RichImageElement() {
    if (dynamic_ && style_) CHUDRes_Instance().ReleaseDynamicBG(style_);
}

void RichImageElement::Init(RichParagraph* paragraph, int id, int width, int height) {
    typeId_ = kImage;
    paragraph_ = paragraph;
    CHUDRes& res = CHUDRes_Instance();
    if (res.HasDynamicBG(id)) {
        style_ = res.AcquireDynamicBG(id);
        // Set only when a style was really acquired, so that each release has an acquire behind
        // it.
        dynamic_ = style_ ? 1 : 0;
    } else {
        style_ = res.GetBGStyle(id);
    }
    if (style_) {
        picture_.SetImage(style_->items[0]);
        // Both sizes are needed: 64 by -1 keeps the picture's own size.
        if (width != -1 && height != -1) picture_.SetSize(HUD_SIZE(width, height));
    }
    size_ = picture_.GetSize();
    id_ = id;
    askedWidth_ = width;
    askedHeight_ = height;
}

void RichImageElement::InitLike(const RichImageElement& source, RichParagraph* paragraph) {
    Init(paragraph, source.id_, source.askedWidth_, source.askedHeight_);
    customData_ = source.customData_;
}

std::string RichImageElement::GetMarkup() const {
    std::string markup;
    RichMarkup_Image(markup, 0, id_, -1, -1);
    return markup;
}

void RichImageElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    picture_.Draw(origin + pos_, clip);
}

void RichImageElement::SetAlpha(int alpha) {
    if (paragraph_) paragraph_->ForgetKeptGeometry();
    // Replaces the top byte and keeps the colour: 0xFFFFFFFF with alpha 128 becomes 0x80FFFFFF.
    // Only the low 8 bits of `alpha` count, so 256 acts as 0.
    picture_.SetColor((picture_.GetColor() & 0x00FFFFFF) | (static_cast<std::uint32_t>(alpha & 0xFF) << 24));
}

void RichImageElement::OnLeftButtonDown(CHUDMouseMsg&) {
    leftPressed_ = 1;
    inputResult_ = 1;
}

void RichImageElement::OnLeftButtonUp(CHUDMouseMsg&) {
    if (leftPressed_) {
        leftPressed_ = 0;
        if (RichDocument* document = GetDocument()) {
            GuiIntPairEvent args(document->GetID(), kEventClick);
            args.SetPair(customData_, 0);
            document->FireEvent(kEventClick, args);
        }
    }
    inputResult_ = 1;
}
