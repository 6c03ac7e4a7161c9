/*
 * Draws a menu item as a button with its own text block on top, and keeps an icon and an optional
 * sub menu tied to it. The text block is made by the first SetText, so until then the item draws
 * as a plain button. The menu's layout moves the item first and then calls PlaceIcon, which brings
 * the icon along.
 */
#include "GuiInterfaces/common/MenuBaseItem.h"

#include "GuiInterfaces/common/MenuBase.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"

MenuBaseItem::MenuBaseItem(MenuBase* menu, int id, int index) : CHUDButton(menu, id, HUD_RECT()), index_(index) {
    // The icon is a child of the menu, not of the item, so its position is in the menu's
    // coordinates and PlaceIcon has to add the item's position.
    icon_ = new CHUDPicture(menu, -1, HUD_RECT());
    icon_->SetBGStyle(CHUDRes_Instance().GetBGStyle(kIconBGStyle));
    icon_->SetThroughOver(1);
}

MenuBaseItem::~MenuBaseItem() {
    subMenu_.reset();
    delete icon_;
    icon_ = nullptr;
    // The text block was created by the manager and goes back to it instead of being deleted here.
    if (text_) CHUDManager_Instance().ReleaseTextBlock(text_);
    text_ = nullptr;
}

void MenuBaseItem::SetText(const std::wstring& text) {
    if (!text_) {
        text_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (!text_) return;
        if (GetFontStyle()) text_->SetFont(*GetFontStyle());
        text_->SetFormat(kTextFormat);
    }
    text_->SetText(text);
}

const std::wstring& MenuBaseItem::GetText() const {
    static const std::wstring kEmpty;
    return text_ ? text_->GetText() : kEmpty;
}

void MenuBaseItem::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    CHUDButton::Draw(context);
    if (!text_) return;
    const HUD_RECT rect = GetScreenRect();
    HUD_RECT clip = rect;
    // An item wholly outside the clip rectangle draws no text.
    if (!CHUDRenderer::ClipRect(clip, context.clip)) return;
    const CHUDColorStyle* colours = GetColorStyle();
    text_->SetColor(colours ? colours->colors[0][GetDrawState(context)] : 0xFFFFFFFF);
    // The width shrinks by the indent so that the text ends at the item's right edge: a 100 wide
    // item gives 80 for the text, starting at 20.
    text_->SetSize(HUD_SIZE(rect.size.width - kTextIndent, rect.size.height));
    text_->Draw(HUD_POSITION(rect.pos.x + kTextIndent, rect.pos.y), clip);
}

int MenuBaseItem::CreateSubMenu(MenuBase* parent) {
    if (subMenu_) return 0;
    subMenu_ = std::make_unique<MenuBase>(parent);
    subMenu_->SetPos(GetPos().x - GetSize().width, GetPos().y);
    return 1;
}

void MenuBaseItem::SetIconPlacement(const HUD_POSITION& offset, const HUD_SIZE& size) {
    iconOffset_ = offset;
    if (icon_) icon_->SetSize(size);
    PlaceIcon();
}

void MenuBaseItem::PlaceIcon() {
    if (icon_) icon_->SetPos(GetPos().x + iconOffset_.x, GetPos().y + iconOffset_.y);
}
