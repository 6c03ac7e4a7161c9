// One item of a popup menu: a button with a text drawn 20 pixels in from its left and an icon beside
// it, that may own a sub menu and, in the find-NPC menu, stand for a find-NPC entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "datalayer/FindNpcRecord.h"
#include "hudlib/HUDButton.h"

class CHUDPicture;
class CHUDTextBlock;
class MenuBase;

class MenuBaseItem : public CHUDButton {
public:
    static constexpr int kIconBGStyle = 1000049;
    static constexpr std::uint32_t kTextFormat = 2184;
    static constexpr int kTextIndent = 20;

    // Makes the item as a child of the menu with the window id and its index, and its icon as a
    // click-through child of the menu.
    MenuBaseItem(MenuBase* menu, int id, int index);
    ~MenuBaseItem() override;
    MenuBaseItem(const MenuBaseItem&) = delete;
    MenuBaseItem& operator=(const MenuBaseItem&) = delete;

    void Draw(const CHUDDrawContext& context) override;
    // Makes the text block on first use.
    virtual void SetText(const std::wstring& text);
    const std::wstring& GetText() const;

    // 0 when the item has a sub menu already; else makes a top-level menu (its user value the parent
    // menu) at (item x - item width, item y) and answers 1.
    int CreateSubMenu(MenuBase* parent);
    MenuBase* GetSubMenu() const { return subMenu_.get(); }
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    CHUDPicture* GetIcon() const { return icon_; }
    // Places the icon relative to the item; it follows the item when the menu lays its items out.
    void SetIconPlacement(const HUD_POSITION& offset, const HUD_SIZE& size);
    void PlaceIcon();
    void SetRecord(const FindNpcRecord& record) { record_ = std::make_unique<FindNpcRecord>(record); }
    const FindNpcRecord* GetRecord() const { return record_.get(); }

private:
    std::int32_t index_ = 0;
    std::unique_ptr<MenuBase> subMenu_;
    CHUDPicture* icon_ = nullptr;
    CHUDTextBlock* text_ = nullptr;
    std::unique_ptr<FindNpcRecord> record_;
    HUD_POSITION iconOffset_;
};
