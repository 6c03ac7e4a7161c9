// One row of a pop-up menu: a caption over a split-style background in the menu's colours (or the item's
// own), an optional sprite, an optional tooltip that follows the cursor, and an optional child menu (owned).
#pragma once

#include <string>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDItem.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"

class CHUDMenu;
struct CHUDColorStyle;
class CHUDSprite;
class CHUDTextBlock;
class CHUDTips;

class CHUDMenuItem : public CHUDItem {
public:
    static constexpr std::uint32_t kCaptionFormat = 2312;

    CHUDMenuItem(CHUDMenu* menu, int id);
    ~CHUDMenuItem() override;

    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) override;
    // The sprite centred in the sprite area (the item's width when 0) by the item's height.
    virtual void DrawSprite(const HUD_POSITION& origin, const HUD_RECT& clip);

    // The item takes the caption's laid-out size plus the background's borders, then the extra height.
    void SetCaption(const CHUDString& text);
    const CHUDString& GetCaption() const;
    int GetID() const { return id_; }
    // Stores the child menu (owned from now on; the previous one is deleted) and sets or clears 0x10.
    void SetChildMenu(CHUDMenu* menu);
    CHUDMenu* GetChildMenu() const { return child_; }
    // 1, or 0 when the HUD manager's pool gives no tooltip.
    int SetTips(const std::wstring& text);
    CHUDTips* GetTips() const { return tips_; }
    // 1 (also for the current name), 0 when the sprite pool gives none.
    int SetSprite(const std::string& name);
    void SetSpriteLoop(int flag);
    void ShowSprite(int flag);
    void SetSpriteAreaWidth(int width) { spriteAreaWidth_ = width; }
    CHUDSprite* GetSprite() const { return sprite_; }
    void SetSplitStyle(const CHUDSplitStyle* style);
    // The item's own caption colours in place of the menu's; null: the menu's again.
    void SetColorStyle(const CHUDColorStyle* style);
    const CHUDColorStyle* GetColorStyle() const { return colours_; }
    // The drawn size (background and caption); the item's size adds the extra height below.
    void SetSize(const HUD_SIZE& size);
    void SetExtraHeight(int pixels);
    int GetExtraHeight() const { return extraHeight_; }
    void Show(int flag) {
        if (visible_ != (flag ? 1 : 0)) HUDMarkChanged();
        visible_ = flag ? 1 : 0;
    }
    bool IsVisible() const { return visible_ != 0; }

private:
    CHUDMenu* Menu() const;

    CHUDTextBlock* caption_ = nullptr;
    CHUDMenu* child_ = nullptr;
    CHUDTips* tips_ = nullptr;
    CHUDSprite* sprite_ = nullptr;
    CHUDSplitRender background_;
    const CHUDColorStyle* colours_ = nullptr;
    std::int32_t id_ = 0;
    std::uint8_t visible_ = 1;
    std::int32_t spriteAreaWidth_ = 0;
    std::int32_t extraHeight_ = 0;
};

// The caption of a menu item; the shared empty text for any other item.
const CHUDString& GetMenuItemText(const CHUDItem* item);
