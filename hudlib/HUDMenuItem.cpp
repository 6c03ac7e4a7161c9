/*
 * Holds one row of a menu: a split-style background, a caption, and optionally a sprite, a tip and
 * a child menu. The caption and border give the row its natural size, which the owning menu then
 * stretches to the common width through SetSize. Caption and sprite come from the manager and go
 * back to it, the tip is reference counted, and the child menu is owned outright. Drawing picks
 * one state from the hover and disabled flags and uses it for both background and caption colour.
 */
#include "hudlib/HUDMenuItem.h"

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTips.h"

namespace {

// Needs static lifetime because the caption getters return it by reference.
const CHUDString kEmptyText;

} // namespace

CHUDMenuItem::CHUDMenuItem(CHUDMenu* menu, int id) : CHUDItem(menu, kMenuItem), id_(id) {
    caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (caption_) {
        if (menu && menu->GetFontStyle()) caption_->SetFont(*menu->GetFontStyle());
        caption_->SetFormat(kCaptionFormat);
    }
}

CHUDMenuItem::~CHUDMenuItem() {
    CHUDManager& manager = CHUDManager_Instance();
    if (sprite_) manager.ReleaseSprite(sprite_);
    if (caption_) manager.ReleaseTextBlock(caption_);
    delete child_;
    if (tips_) tips_->Release();
}

CHUDMenu* CHUDMenuItem::Menu() const {
    return static_cast<CHUDMenu*>(owner_);
}

void CHUDMenuItem::SetCaption(const CHUDString& text) {
    HUDMarkChanged();
    // Without a text block there is nothing to measure, so the item keeps its size.
    if (!caption_) return;
    caption_->SetText(text);
    const HUD_SIZE textSize = caption_->GetTextSize();
    const HUD_SIZE border = background_.GetBorderSize();
    SetSize(HUD_SIZE(textSize.width + border.width, textSize.height + border.height));
}

const CHUDString& CHUDMenuItem::GetCaption() const {
    return caption_ ? caption_->GetText() : kEmptyText;
}

void CHUDMenuItem::SetChildMenu(CHUDMenu* menu) {
    HUDMarkChanged();
    // Setting the same child again must not delete it, as the pointer is stored right after.
    if (child_ != menu) delete child_;
    child_ = menu;
    SetState(kHasChild, menu != nullptr);
}

int CHUDMenuItem::SetTips(const std::wstring& text) {
    HUDMarkChanged();
    CHUDManager& manager = CHUDManager_Instance();
    CHUDTips* tips = manager.CreateTipText();
    // When no new tip can be created, the old one stays in place.
    if (!tips) return 0;
    tips->SetText(text);
    tips->AddRef();
    if (tips_) tips_->Release();
    tips_ = tips;
    tips_->SetMode(1);
    return 1;
}

int CHUDMenuItem::SetSprite(const std::string& name) {
    HUDMarkChanged();
    if (sprite_ && sprite_->GetName() == name) return 1;
    CHUDManager& manager = CHUDManager_Instance();
    if (sprite_) manager.ReleaseSprite(sprite_);
    // If creation fails, the item is left without a sprite, since the old one has already been
    // released.
    sprite_ = manager.CreateSprite();
    if (!sprite_) return 0;
    sprite_->SetName(name);
    return 1;
}

void CHUDMenuItem::SetSpriteLoop(int flag) {
    HUDMarkChanged();
    if (sprite_) sprite_->SetLoop(flag);
}

void CHUDMenuItem::ShowSprite(int flag) {
    HUDMarkChanged();
    if (sprite_) sprite_->Show(flag);
}

void CHUDMenuItem::SetSplitStyle(const CHUDSplitStyle* style) {
    HUDMarkChanged();
    background_.SetStyle(style);
}

// The style is kept as a bare pointer and not owned, so it must outlive its use here.
void CHUDMenuItem::SetColorStyle(const CHUDColorStyle* style) {
    if (colours_ != style) HUDMarkChanged();
    colours_ = style;
}

void CHUDMenuItem::SetSize(const HUD_SIZE& size) {
    HUDMarkChanged();
    background_.SetSize(size);
    if (caption_) caption_->SetSize(size);
    // The extra height goes only into the row's size: 100 x 20 with 5 extra gives a 100 x 25 row
    // whose background and caption stay 20 high.
    size_ = HUD_SIZE(size.width, size.height + extraHeight_);
}

void CHUDMenuItem::SetExtraHeight(int pixels) {
    HUDMarkChanged();
    // Only the difference is added, so going from 5 to 8 turns a height of 25 into 28. The menu's
    // own height follows at its next Layout.
    size_.height += pixels - extraHeight_;
    extraHeight_ = pixels;
}

void CHUDMenuItem::Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) {
    const CHUDColorStyle* colours = colours_ ? colours_ : Menu() ? Menu()->GetColorStyle() : nullptr;
    int state = 0;
    // Disabled is tested first and so wins over hovered. The number also indexes the colour table.
    if (state_ & kDisabled)
        state = 3;
    else if (state_ & kHovered)
        state = 2;
    background_.SetState(state);
    if (caption_ && colours) caption_->SetColor(colours->colors[0][state]);
    background_.Draw(origin, clip);
    if (caption_) caption_->Draw(origin, clip);
    DrawSprite(origin, clip);
    if (tips_ && (state_ & kHovered)) tips_->ShowAt(HUDGetCursorPos());
}

void CHUDMenuItem::DrawSprite(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (!sprite_ || !sprite_->IsVisible()) return;
    const HUD_SIZE spriteSize = sprite_->GetSize();
    // The sprite is centred in its own area width, or in the full row when that is 0: a sprite 20
    // wide in a row of 100 starts 40 in.
    const int width = spriteAreaWidth_ ? spriteAreaWidth_ : size_.width;
    sprite_->Draw(
        HUD_POSITION(origin.x + (width - spriteSize.width) / 2, origin.y + (size_.height - spriteSize.height) / 2),
        clip);
}

const CHUDString& GetMenuItemText(const CHUDItem* item) {
    if (!item || item->GetKind() != CHUDItem::kMenuItem) return kEmptyText;
    return static_cast<const CHUDMenuItem*>(item)->GetCaption();
}
