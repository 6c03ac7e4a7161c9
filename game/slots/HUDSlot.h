// The HUD control that shows one slot object: a framed square drawn in the state of the mouse, the
// object's icon centred in it, the object's tooltip on hover, events for its owner, drags of the object,
// Ctrl+click to the chat and Shift+click offered to the owner. Window type 49, Lua class "CHUDSlot".
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;
class CHUDTips;
class SlotObject;

class HUDSlot : public CHUDWindow {
public:
    static constexpr int kTypeId = 49;
    static constexpr int kDragCursor = 9;
    static constexpr int kEventSlotPress = 127;
    static constexpr int kEventRightClick = 1017;
    static constexpr int kEventShiftClick = 1018;
    static constexpr std::uint32_t kLabelFormat = 1160;

    HUDSlot(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~HUDSlot() override;

    // Raises the new object's count before it releases the old one. With null the default tips become the
    // window's tip again.
    void SetObject(SlotObject* object);
    SlotObject* GetObject() const { return object_; }

    void SetSlotEnabled(int flag) { usable_ = flag ? 1 : 0; }
    // 0 while the window itself is disabled.
    int IsSlotEnabled() const { return IsEnable() ? usable_ : 0; }
    void SetDefaultTips(const std::wstring& text, int mode);
    CHUDTips* GetDefaultTips() const { return defaultTips_; }
    void SetLabel(const std::wstring& text, int fontStyleId, std::uint32_t colour);
    void AddLabelFormat(std::uint32_t bits);
    CHUDTextBlock* GetLabel() const { return label_; }
    // The label is drawn: set, and not waiting for an object.
    bool IsLabelShown() const { return label_ && (!labelOnlyWithObject_ || object_); }
    void SetLabelOnlyWithObject(int flag) { Change(labelOnlyWithObject_, flag ? 1 : 0); }
    void SetSelected(int flag) { Change(selected_, flag ? 1 : 0); }
    int IsSelected() const { return selected_; }
    void SetTooltipOnHover(int flag) { tooltipOnHover_ = flag ? 1 : 0; }
    void SetObjectFlags(std::uint32_t bits);
    void ClearObjectFlags(std::uint32_t bits);
    std::uint32_t GetObjectFlags() const;
    void ShowTooltip();
    // Puts the object's icon on the cursor of the running drag (nothing without an object or icon).
    void ShowDragIcon() const;
    // 1 when the object went to a chat input or the chat input took it; 0 otherwise.
    int OnCtrlClick();
    // Fires 1018; 1 when a handler consumed the click.
    int OnShiftClick();
    // The frame state for a draw context's state: 3 disabled, 1 pressed, 5 selected, 2 hovered, 0.
    int GetFrameState(int contextState) const;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;
    void SetAlpha(int alpha) override;

    // Set by the owner: the container shown (1 equipment, 2 bag, 4 storage, ...) and the slot's index.
    std::int32_t slotTag = 0;
    std::int32_t slotIndex = -1;

private:
    void StartDrag();

    CHUDTextBlock* label_ = nullptr;
    CHUDImageRender frame_;
    SlotObject* object_ = nullptr;
    CHUDTips* defaultTips_ = nullptr;
    std::int32_t usable_ = 1;
    std::int32_t tooltipOnHover_ = 1;
    std::int32_t selected_ = 0;
    std::int32_t labelOnlyWithObject_ = 0;
};
