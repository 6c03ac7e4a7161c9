// Base of every HUD widget: a rectangle inside a parent with a name, an id, a widget type, visibility,
// enabled and focus state, mouse-button and hover bits, styles and named properties. It answers the
// input messages that screens route to it with default behaviour that derived widgets extend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPropDynamic.h"

class CHUDContainer;
class CHUDDesktop;
class CHUDDialog;
class CHUDMenu;
class CHUDSprite;
class CHUDTipItem;
struct CHUDColorStyle;
struct CHUDBGStyle;
struct CHUDSplitStyle;
struct CHUDFontStyle;
struct HUDDrawUnit;

class CHUDWindow : public CHUDEventSink {
public:
    // State bits.
    static constexpr std::uint32_t kLeftPressed = 0x04;
    static constexpr std::uint32_t kMiddlePressed = 0x08;
    static constexpr std::uint32_t kRightPressed = 0x10;
    static constexpr std::uint32_t kHovered = 0x20;
    static constexpr std::uint32_t kFocused = 0x40;
    static constexpr std::uint32_t kDraggable = 0x80;
    static constexpr std::uint32_t kKeyInput = 0x400;

    static constexpr int kDefaultStyleId = 10000;

    using HookFunction = void (*)(CHUDWindow* window, int eventId);

    // id -1 asks the parent for its next automatic id. The window adds itself to the parent.
    CHUDWindow(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDWindow() override;

    // The window as a dialog, or null: what a dynamic_cast to CHUDDialog gives, without walking the type
    // info (the screens ask it of every dialog in every frame).
    virtual CHUDDialog* AsHUDDialog() { return nullptr; }
    virtual void SetPos(const HUD_POSITION& pos);
    void SetPos(int x, int y) { SetPos(HUD_POSITION(x, y)); }
    virtual void SetSize(const HUD_SIZE& size);
    void SetSize(int width, int height) { SetSize(HUD_SIZE(width, height)); }
    virtual HUD_SIZE GetSize() const;
    virtual void SetClientOffset(const HUD_POSITION& pos);

    virtual CHUDWindow* FindWindowByName(const std::string& name);
    virtual CHUDWindow* FindWindowByID(int id);
    virtual CHUDWindow* FindWindow(CHUDWindow* window);

    virtual void SetColorStyle(const CHUDColorStyle* style) { Change(colorStyle_, style); }
    virtual const CHUDColorStyle* GetColorStyle() const { return colorStyle_; }
    virtual void SetBGStyle(const CHUDBGStyle* style) { Change(bgStyle_, style); }
    virtual const CHUDBGStyle* GetBGStyle() const { return bgStyle_; }
    virtual void SetSplitStyle(const CHUDSplitStyle* style) { Change(splitStyle_, style); }
    virtual const CHUDSplitStyle* GetSplitStyle() const { return splitStyle_; }
    virtual void SetFontStyle(const CHUDFontStyle* style) { Change(fontStyle_, style); }
    virtual const CHUDFontStyle* GetFontStyle() const { return fontStyle_; }

    virtual void Show(int flag);
    virtual void SetFocus(int flag);
    virtual int GetFocus() const { return (state_ & kFocused) ? 1 : 0; }
    virtual int ShowModal() { return 0; }
    virtual void OnCancel() {}

    virtual void OnLeftButtonDown(CHUDMouseMsg& msg);
    virtual void OnLeftButtonUp(CHUDMouseMsg& msg);
    virtual void OnMButtonDown(CHUDMouseMsg& msg);
    virtual void OnMButtonUp(CHUDMouseMsg& msg);
    virtual void OnRightButtonDown(CHUDMouseMsg& msg);
    virtual void OnRightButtonUp(CHUDMouseMsg& msg);
    virtual void OnLeftButtonDblClk(CHUDMouseMsg& msg);
    virtual void OnRightButtonDblClk(CHUDMouseMsg& msg);
    virtual void OnMouseMove(CHUDMouseMsg& msg);
    virtual void OnMouseWheel(CHUDMouseMsg& msg);
    virtual void OnMouseEnter(CHUDMouseMsg& msg);
    virtual void OnMouseLeave();

    virtual void OnKeyDown(CHUDKeyMsg& msg);
    virtual void OnKeyUp(CHUDKeyMsg& msg);
    virtual void OnChar(CHUDKeyMsg& msg);

    // The point is in the parent's client coordinates.
    virtual bool HitTest(const HUD_POSITION& point);
    virtual bool HitTestCaption(const HUD_POSITION& point);
    virtual void Draw(const CHUDDrawContext& context);
    // The sprite, when it exists and is visible, centred in the window.
    virtual void DrawSprite(const HUD_POSITION& origin, const HUD_RECT& clip);
    // The deepest window under a point in this window's own coordinates.
    virtual CHUDWindow* WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local);
    virtual void SetPopupMenu(CHUDMenu* menu) { popupMenu_ = menu; }
    virtual CHUDMenu* GetPopupMenu() const { return popupMenu_; }
    virtual void OnDeviceLost() {}
    virtual void OnDeviceReset() {}
    virtual void SetAlpha(int alpha) {}
    // Shows the tooltip at the point (screen coordinates) when tooltips are enabled, the window is
    // hovered and it has one.
    virtual void OnHoverUpdate(const HUD_POSITION& point);

    int GetID() const { return id_; }
    void SetID(int id) { id_ = id; }
    int GetTypeID() const { return typeId_; }
    const char* GetClassName() const;
    void SetWindowName(const std::string& name) { name_ = name; }
    const std::string& GetWindowName() const { return name_; }
    const HUD_POSITION& GetPos() const { return rect_.pos; }
    const HUD_RECT& GetRect() const { return rect_; }
    CHUDWindow* GetParent() const { return parent_; }
    CHUDDesktop* GetDesktop() const { return desktop_; }
    void SetDesktop(CHUDDesktop* desktop) { desktop_ = desktop; }
    const HUD_POSITION& GetClientOffset() const { return clientOffset_; }
    bool IsVisible() const { return visible_ != 0; }
    bool IsVisibleInTree() const;
    void Enable(int flag);
    bool IsEnable() const { return enabled_ != 0; }
    bool IsHovered() const { return (state_ & kHovered) != 0; }
    bool IsLeftButtonPressed() const { return (state_ & kLeftPressed) != 0; }
    bool IsRightButtonPressed() const { return (state_ & kRightPressed) != 0; }
    void SetDraggable(int flag) { SetBits(kDraggable, flag != 0); }
    bool IsDraggable() const { return (state_ & kDraggable) != 0; }
    void EnableKeyInput(int flag) { SetBits(kKeyInput, flag != 0); }
    bool IsKeyInputEnabled() const { return (state_ & kKeyInput) != 0; }
    void SetMoveable(int flag) { moveable_ = flag ? 1 : 0; }
    bool IsMoveable() const { return moveable_ != 0; }
    void SetStayOnTop(int flag) { stayOnTop_ = flag ? 1 : 0; }
    bool IsStayOnTop() const { return stayOnTop_ != 0; }
    void SetThroughOver(int flag) { throughOver_ = flag ? 1 : 0; }
    bool IsThroughOver() const { return throughOver_ != 0; }
    void SetPerPixelHit(int flag) { perPixelHit_ = flag ? 1 : 0; }
    void SetCanFocus(int flag) { canFocus_ = flag ? 1 : 0; }
    bool CanFocus() const { return canFocus_ != 0; }
    void SetWindowData(std::int32_t value) { windowData_ = value; }
    std::int32_t GetWindowData() const { return windowData_; }
    std::uint32_t GetState() const { return state_; }
    // The window's sprite from the HUD manager's pool: a new name takes a new sprite; 0 when the pool
    // gives none. Loop and show answer 0 without a sprite.
    int SetSprite(const std::string& name);
    CHUDSprite* GetSprite() const { return sprite_; }
    int SetSpriteLoop(int flag);
    int ShowSprite(int flag);
    // The window's rectangle filled with the highlight colour over its drawing.
    void SetHighlight(int flag) { Change(highlight_, static_cast<unsigned char>(flag ? 1 : 0)); }
    bool IsHighlight() const { return highlight_ != 0; }
    void SetHighlightColor(std::uint32_t argb) { Change(highlightColor_, argb); }
    std::uint32_t GetHighlightColor() const { return highlightColor_; }
    // Tooltips. SetTips takes a tooltip from the HUD manager's pool with the text: 1, or 0 when the pool
    // gives none or the text cannot be laid out. SetTipsText holds a reference to the tooltip (null
    // removes it), releases the one held before and gives it the mode; 1.
    int SetTips(const std::wstring& text, int mode = 1);
    virtual int SetTipsText(CHUDTipItem* tips, int mode);
    CHUDTipItem* GetTipsText() const { return tips_; }
    void EnableTips(int flag) { Change(tipsEnabled_, static_cast<unsigned char>(flag ? 1 : 0)); }
    bool IsTipsEnabled() const { return tipsEnabled_ != 0; }
    CHUDPropDynamic& GetPropDynamic() { return props_; }
    const CHUDPropDynamic& GetPropDynamic() const { return props_; }

    HUD_POSITION GetParentOrigin() const;
    HUD_POSITION GetScreenPos() const;
    HUD_RECT GetScreenRect() const;
    int GetRightMargin() const;
    int GetBottomMargin() const;
    void SetRightMargin(int distance);
    void SetBottomMargin(int distance);

    // Whether `window` is this window or lies below it.
    bool Holds(const CHUDWindow* window) const;
    // Marks the HUD changed through this window: the draw units of the window and its parents are walked
    // in the next frame, and the others are not (see CHUDChangeStamp).
    void MarkDrawChanged() const;
    // The window drawn as a unit (a screen's top-level dialog): made on first use.
    HUDDrawUnit& GetDrawUnit();
    HUDDrawUnit* FindDrawUnit() const { return drawUnit_.get(); }

    // A token that expires when the window is destroyed (for loops that may outlive it).
    std::weak_ptr<const char> GetLifeToken() const { return life_; }

    static void NotifyHook(CHUDWindow* window, int eventId);
    static void SetHookFunction(HookFunction function);

protected:
    void SetBits(std::uint32_t bits, bool on) { Change(state_, on ? (state_ | bits) : (state_ & ~bits)); }
    void SetVisibleFlag(int flag) { Change(visible_, static_cast<unsigned char>(flag ? 1 : 0)); }
    // Sets a member that can alter what the window draws, marking the window changed when it does change.
    template <typename T, typename V>
    void Change(T& member, const V& value) {
        if (member == value) return;
        member = value;
        MarkDrawChanged();
    }

    std::int32_t id_;
    unsigned char visible_ = 1;
    std::string name_;
    std::int32_t typeId_;
    unsigned char moveable_ = 1;
    unsigned char enabled_ = 1;
    unsigned char stayOnTop_ = 0;
    unsigned char perPixelHit_ = 0;
    unsigned char throughOver_ = 0;
    unsigned char canFocus_ = 1;
    CHUDWindow* parent_ = nullptr;
    CHUDDesktop* desktop_ = nullptr;
    HUD_RECT rect_;
    HUD_POSITION clientOffset_;
    const CHUDColorStyle* colorStyle_ = nullptr;
    const CHUDBGStyle* bgStyle_ = nullptr;
    const CHUDSplitStyle* splitStyle_ = nullptr;
    const CHUDFontStyle* fontStyle_ = nullptr;
    std::uint32_t state_ = kDraggable;
    CHUDSprite* sprite_ = nullptr;
    CHUDTipItem* tips_ = nullptr;
    CHUDMenu* popupMenu_ = nullptr;
    std::int32_t windowData_ = 0;
    CHUDPropDynamic props_;
    unsigned char tipsEnabled_ = 1;
    unsigned char highlight_ = 0;
    std::uint32_t highlightColor_ = 0x778800FF;

private:
    friend class CHUDContainer;

    CHUDContainer* ownerContainer_ = nullptr; // the parent as a container, when it is one
    std::shared_ptr<const char> life_;
    std::unique_ptr<HUDDrawUnit> drawUnit_;
};
