/*
 * Stores, measures and draws the text of a list row or cell. SetText keeps the measured size,
 * which Draw uses, while DrawIn lays the same text block out to the caller's rectangle. A row owns
 * its sub-items and deletes them with itself; without a text block, drawing does nothing and the
 * text reads as empty.
 */
#include "hudlib/HUDListItem.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDWindow.h"

namespace {
const CHUDString kEmpty;
}

CHUDListItem::CHUDListItem(CHUDWindow* owner, CHUDListItem* parentItem, const CHUDString& text)
    : CHUDItem(owner, kListItem) {
    parent_ = parentItem;
    text_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (text_) {
        // The font has to be set before SetText below, because the measured size depends on it.
        if (owner && owner->GetFontStyle()) text_->SetFont(*owner->GetFontStyle());
        text_->SetFormat(8);
    }
    SetText(text);
}

CHUDListItem::~CHUDListItem() {
    for (CHUDListItem* sub : subItems_) delete sub;
    subItems_.clear();
    if (text_) CHUDManager_Instance().ReleaseTextBlock(text_);
    text_ = nullptr;
}

void CHUDListItem::SetText(const CHUDString& text) {
    HUDMarkChanged();
    if (!text_) return;
    text_->SetText(text);
    // The large box gives the text room to show its natural size; the block is then shrunk to
    // that.
    text_->SetSize(HUD_SIZE(10000, 10000));
    const HUD_SIZE size = text_->GetTextSize();
    text_->SetSize(size);
    size_ = size;
}

const CHUDString& CHUDListItem::GetText() const {
    return text_ ? text_->GetText() : kEmpty;
}

CHUDListItem* CHUDListItem::InsertSubItem(const CHUDString& text, int position) {
    HUDMarkChanged();
    if (position < 0 || position > GetSubItemCount()) return nullptr;
    auto* sub = new CHUDListItem(owner_, this, text);
    subItems_.insert(subItems_.begin() + position, sub);
    return sub;
}

CHUDListItem* CHUDListItem::GetSubItem(int index) const {
    if (index < 0 || index >= GetSubItemCount()) return nullptr;
    return subItems_[index];
}

void CHUDListItem::Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int) {
    DrawIn(HUD_RECT(origin, size_), clip);
}

void CHUDListItem::DrawIn(const HUD_RECT& rect, const HUD_RECT& clip) {
    if (!text_) return;
    text_->SetSize(rect.size);
    text_->Draw(rect.pos, clip);
}
