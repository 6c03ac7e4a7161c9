/*
 * Keeps the character elements that show a longer text and passes colour, alpha and format on to
 * each. The element owns its parts: they come from the paragraph's spare characters or else the
 * factory, and return to the factory unless GiveUpParts hands them on.
 */
#include "game/richtext/RichCompositeElement.h"

#include "game/common/PooledObjectFactory.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichParagraph.h"

RichCompositeElement::~RichCompositeElement() {
    ClearParts();
}

RichElement* RichCompositeElement::GetPart(int index) const {
    return index >= 0 && index < static_cast<int>(parts_.size()) ? parts_[index] : nullptr;
}

void RichCompositeElement::SetAlpha(int alpha) {
    for (RichCharElement* part : parts_) part->SetAlpha(alpha);
}

void RichCompositeElement::SetColor(std::uint32_t color) {
    color_ = color;
    for (RichCharElement* part : parts_) part->SetColor(color);
}

void RichCompositeElement::ClearParts() {
    for (RichCharElement* part : parts_) PooledObjectFactory::Delete(part);
    parts_.clear();
}

void RichCompositeElement::GiveUpParts(std::vector<RichCharElement*>& out) {
    out.insert(out.end(), parts_.begin(), parts_.end());
    // Cleared without deleting, as the caller owns the parts now; ClearParts would otherwise
    // delete them too.
    parts_.clear();
}

void RichCompositeElement::BuildParts(const std::wstring& text) {
    ClearParts();
    for (wchar_t unit : text) {
        // A paragraph read into the place of the oldest one has that one's characters to use again.
        RichCharElement* part = paragraph_ ? paragraph_->TakeSpareChar() : nullptr;
        if (!part) part = PooledObjectFactory_Instance()->NewRichCharElement();
        // A unit that gets no element is skipped, so there can be fewer parts than units.
        if (!part) continue;
        part->Init(unit, font_, paragraph_);
        part->SetColor(color_);
        parts_.push_back(part);
    }
}

void RichCompositeElement::SetPartsFormat(std::uint32_t format) {
    for (RichCharElement* part : parts_) part->SetFormat(format);
}
