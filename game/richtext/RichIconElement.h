// An item icon in rich text (type 4): an item slot control of its own (no parent) showing what the icon's
// type and item name, with the slot's tooltip on hover. A click fires 1011 (GuiIconEvent: icon id, type,
// item); a Ctrl + click puts a link to the icon's item into the chat input instead.
#pragma once

#include <memory>

#include "game/richtext/RichElement.h"

class CHUDDrawContext;
class HUDSlot;
class SlotObject;
struct ItemAttributeRecord;
struct ItemTemplate;

class RichIconElement : public RichElement {
public:
    static constexpr int kEventClick = 1011;
    static constexpr int kIconSize = 32;

    RichIconElement();
    ~RichIconElement() override;
    void Init(int id, int type, int item, int sum, RichParagraph* paragraph);
    HUDSlot* GetSlot() const { return slot_.get(); }
    int GetIconId() const { return iconId_; }
    int GetIconType() const { return iconType_; }
    int GetItemId() const { return itemId_; }

    std::wstring GetText() const override { return std::wstring(); }
    int GetLength() const override { return 0; }
    std::string GetMarkup() const override { return std::string(); }
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) override;
    virtual void DrawControl(const CHUDDrawContext& context);
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;

    // Puts a link to an item slot object into the chat input: the active private chat's when the focus is
    // in it, else the main chat input. 1 when it went to an input.
    static int InsertIntoChat(SlotObject* object);

private:
    // The slot object an icon of this type shows, or null.
    SlotObject* MakeObject(int type, int item, int sum);

    std::unique_ptr<ItemTemplate> rewardItem_; // the reward entry's copy a type 3 icon shows; outlives the slot
    // The award's item attributes a type 0 or 1 icon's tooltip reads; outlives the slot.
    std::unique_ptr<ItemAttributeRecord> awardAttributes_;
    std::unique_ptr<HUDSlot> slot_;
    int iconId_ = 0;
    int itemId_ = 0;
    int iconType_ = 0;
    int leftPressed_ = 0;
    int rightPressed_ = 0;
};
