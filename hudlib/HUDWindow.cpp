/*
 * Holds what windows have in common: place, state bits, sprite, tooltip and the marking of
 * changes. A window joins its parent container in the constructor and leaves it, and the desktops,
 * in the destructor. Mouse and key handlers update the state bits and name the window as the
 * message's handler, which a window with throughOver_ set does not do. Positions are relative to
 * the parent, so screen positions are found by climbing the parents; MarkDrawChanged climbs the
 * same chain to stamp the draw units on the way.
 */
#include "hudlib/HUDWindow.h"

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTips.h"
#include "hudlib/HUDWidgetTypes.h"

namespace {

// One hook serves all windows, and null means there is none.
CHUDWindow::HookFunction g_hook = nullptr;

} // namespace

// An id of -1 asks the parent container for the next free child id; under a parent that is no
// container it stays -1 and the window is not listed as a child. AddChild runs while only the base
// part exists, so a virtual call on the window from there reaches CHUDWindow's version and not the
// derived one.
CHUDWindow::CHUDWindow(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : id_(id), typeId_(typeId), parent_(parent), rect_(rect), life_(std::make_shared<const char>(0)) {
    const CHUDRes& res = CHUDRes_Instance();
    colorStyle_ = res.GetColorStyle(kDefaultStyleId);
    bgStyle_ = res.GetBGStyle(kDefaultStyleId);
    splitStyle_ = res.GetSplitStyle(kDefaultStyleId);
    fontStyle_ = res.GetFontStyle(kDefaultStyleId);
    ownerContainer_ = dynamic_cast<CHUDContainer*>(parent);
    if (id_ == -1 && ownerContainer_) id_ = ownerContainer_->GetNextChildID();
    // Refused (another child holds the id): the window is not among the parent's children, but the
    // parent still deletes it with itself.
    if (ownerContainer_ && !ownerContainer_->AddChild(this, id_)) ownerContainer_->KeepUnlisted(this);
    // A widget of the shell's own types draws from the shell's state, which may change without a mark:
    // the dialog holding it is walked in every walked frame, unless its type marks its changes.
    if (typeId_ >= kHUDWidgetTypeCount && parent_ && !WidgetTypeMarksItsChanges(typeId_)) {
        // The flag goes to the topmost window at the time of construction, so the parent must
        // already hang in its final tree.
        CHUDWindow* root = parent_;
        while (root->parent_) root = root->parent_;
        root->GetDrawUnit().drawsGameWork = true;
    }
}

// Takes the window out of its container and the desktops so that they keep no pointer to it. The
// sprite goes back to the manager, the tooltip loses one reference, and the popup menu is only let
// go of, not deleted.
CHUDWindow::~CHUDWindow() {
    HUDMarkChanged();
    life_.reset();
    if (ownerContainer_) ownerContainer_->ForgetChild(this);
    CHUDDesktop::ForgetWindowEverywhere(this);
    if (sprite_) CHUDManager_Instance().ReleaseSprite(sprite_);
    sprite_ = nullptr;
    if (tips_) tips_->Release();
    tips_ = nullptr;
    popupMenu_ = nullptr;
}

const char* CHUDWindow::GetClassName() const {
    return GetWidgetClassName(typeId_);
}

void CHUDWindow::SetPos(const HUD_POSITION& pos) {
    Change(rect_.pos, pos);
}
void CHUDWindow::SetSize(const HUD_SIZE& size) {
    Change(rect_.size, size);
}
HUD_SIZE CHUDWindow::GetSize() const {
    return rect_.size;
}
void CHUDWindow::SetClientOffset(const HUD_POSITION& pos) {
    Change(clientOffset_, pos);
}

// The base window matches nothing in these three lookups, not even itself.
CHUDWindow* CHUDWindow::FindWindowByName(const std::string&) {
    return nullptr;
}
CHUDWindow* CHUDWindow::FindWindowByID(int) {
    return nullptr;
}
CHUDWindow* CHUDWindow::FindWindow(CHUDWindow*) {
    return nullptr;
}

void CHUDWindow::Show(int flag) {
    SetVisibleFlag(flag);
}

// Asking for focus on a disabled window, or on one with throughOver_ set, clears the focus bit
// instead of leaving it as it was.
void CHUDWindow::SetFocus(int flag) {
    SetBits(kFocused, flag && enabled_ && !throughOver_);
}

// Disabling drops pressed buttons, hover and focus; enabling again does not bring them back.
void CHUDWindow::Enable(int flag) {
    Change(enabled_, static_cast<unsigned char>(flag ? 1 : 0));
    if (!flag) SetBits(kLeftPressed | kMiddlePressed | kRightPressed | kHovered | kFocused, false);
}

// The bits are set first and cleared after, so a bit named in both lists would end cleared. The
// early return leaves handledBy alone, so the caller can see that the message was not taken.
#define HUD_MOUSE_DEFAULT(name, setBits, clearBits)          \
    void CHUDWindow::name(CHUDMouseMsg& msg) {               \
        if (throughOver_) return;                            \
        Change(state_, (state_ | (setBits)) & ~(clearBits)); \
        msg.handledBy = this;                                \
    }

// A press also gives focus, and the release ends only the press, so focus outlasts the click. The
// wheel changes no bits and just claims the message.
HUD_MOUSE_DEFAULT(OnLeftButtonDown, kLeftPressed | kFocused, 0u)
HUD_MOUSE_DEFAULT(OnLeftButtonUp, 0u, kLeftPressed)
HUD_MOUSE_DEFAULT(OnMButtonDown, kMiddlePressed | kFocused, 0u)
HUD_MOUSE_DEFAULT(OnMButtonUp, 0u, kMiddlePressed)
HUD_MOUSE_DEFAULT(OnRightButtonDown, kRightPressed | kFocused, 0u)
HUD_MOUSE_DEFAULT(OnRightButtonUp, 0u, kRightPressed)
HUD_MOUSE_DEFAULT(OnLeftButtonDblClk, kFocused, 0u)
HUD_MOUSE_DEFAULT(OnRightButtonDblClk, kFocused, 0u)
HUD_MOUSE_DEFAULT(OnMouseMove, kHovered, 0u)
HUD_MOUSE_DEFAULT(OnMouseWheel, 0u, 0u)
HUD_MOUSE_DEFAULT(OnMouseEnter, kHovered, 0u)

#undef HUD_MOUSE_DEFAULT

void CHUDWindow::OnMouseLeave() {
    if (throughOver_) return;
    // Presses end here as well as hover, since the release may happen over another window. Focus
    // is kept.
    SetBits(kLeftPressed | kMiddlePressed | kRightPressed | kHovered, false);
}

void CHUDWindow::OnKeyDown(CHUDKeyMsg& msg) {
    if (!throughOver_ && (state_ & kKeyInput)) msg.handledBy = this;
}

void CHUDWindow::OnKeyUp(CHUDKeyMsg& msg) {
    // The qualified name avoids the virtual call: a derived OnKeyDown is not run for key releases
    // or characters.
    CHUDWindow::OnKeyDown(msg);
}
void CHUDWindow::OnChar(CHUDKeyMsg& msg) {
    CHUDWindow::OnKeyDown(msg);
}

bool CHUDWindow::HitTest(const HUD_POSITION& point) {
    // The per-pixel flag never accepts a point outside the rectangle, so it does not change the answer.
    return visible_ && rect_.Contains(point);
}

bool CHUDWindow::HitTestCaption(const HUD_POSITION& point) {
    return visible_ && rect_.Contains(point);
}

// The highlight is filled last, so it lies over the sprite; it is first cut to the clip rectangle
// and skipped if ClipRect refuses it.
void CHUDWindow::Draw(const CHUDDrawContext& context) {
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
    if (highlight_) {
        HUD_RECT rect = GetScreenRect();
        if (CHUDRenderer::ClipRect(rect, context.clip)) {
            HUDFillRect fill;
            fill.x = rect.pos.x;
            fill.y = rect.pos.y;
            fill.width = rect.size.width;
            fill.height = rect.size.height;
            fill.colour = highlightColor_;
            CHUDRenderer_Instance().FillFrameRects(&fill, 1);
        }
    }
}

void CHUDWindow::DrawSprite(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (!sprite_ || !sprite_->IsVisible()) return;
    const HUD_SIZE spriteSize = sprite_->GetSize();
    const HUD_SIZE size = GetSize();
    // Centres the sprite in the window: a width of 100 and a sprite of 40 shift it by 30. A sprite
    // of 140 gives -20, so it sticks out equally on both sides and the clip has to cut it.
    const HUD_POSITION at(origin.x + rect_.pos.x + (size.width - spriteSize.width) / 2,
                          origin.y + rect_.pos.y + (size.height - spriteSize.height) / 2);
    sprite_->Draw(at, clip);
}

// The same name keeps the present sprite running. Otherwise the old sprite is released first, so
// if no new one can be made the window is left without any. Loop and visibility settings are not
// carried over.
int CHUDWindow::SetSprite(const std::string& name) {
    if (sprite_ && sprite_->GetName() == name) return 1;
    CHUDManager& manager = CHUDManager_Instance();
    if (sprite_) manager.ReleaseSprite(sprite_);
    sprite_ = manager.CreateSprite();
    MarkDrawChanged();
    if (!sprite_) return 0;
    sprite_->SetName(name);
    return 1;
}

void CHUDWindow::OnHoverUpdate(const HUD_POSITION& point) {
    if (tipsEnabled_ && (state_ & kHovered) && tips_) tips_->ShowAt(point);
}

int CHUDWindow::SetTips(const std::wstring& text, int mode) {
    CHUDManager& manager = CHUDManager_Instance();
    CHUDTips* tips = manager.CreateTipText();
    if (!tips) return 0;
    if (!tips->SetText(text)) {
        // No window has taken the new tooltip yet, so it is handed back to the manager; the window
        // keeps its old one.
        manager.ReleaseTipText(tips);
        return 0;
    }
    return SetTipsText(tips, mode);
}

int CHUDWindow::SetTipsText(CHUDTipItem* tips, int mode) {
    // The new reference is taken before the old one is released. When the same tooltip is passed
    // again, its count goes from 1 to 2 and back to 1, and never touches 0. Null removes the
    // tooltip.
    if (tips) tips->AddRef();
    CHUDTipItem* old = tips_;
    tips_ = tips;
    // The tooltip is shown by the window's draw only while the window is hovered with its tooltip on
    // (OnHoverUpdate); otherwise the window draws the same without it, and hovering or turning tips on marks.
    if (old != tips && tipsEnabled_ && (state_ & kHovered)) MarkDrawChanged();
    if (old) old->Release();
    // A new tooltip that only this window holds is not on screen: the window's own mark above covers it.
    if (tips_ && old != tips_ && tips_->GetRefCount() == 1)
        tips_->SetModeUnshown(mode);
    else if (tips_)
        tips_->SetMode(mode);
    return 1;
}

int CHUDWindow::SetSpriteLoop(int flag) {
    if (!sprite_) return 0;
    MarkDrawChanged();
    sprite_->SetLoop(flag);
    return 1;
}

int CHUDWindow::ShowSprite(int flag) {
    if (!sprite_) return 0;
    MarkDrawChanged();
    sprite_->Show(flag);
    return 1;
}

// Checks neither visibility nor the rectangle, so the caller must have done the hit test. The
// point is handed back unchanged.
CHUDWindow* CHUDWindow::WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local) {
    local = point;
    return throughOver_ ? nullptr : this;
}

bool CHUDWindow::IsVisibleInTree() const {
    for (const CHUDWindow* w = this; w; w = w->parent_)
        if (!w->visible_) return false;
    return true;
}

HUD_POSITION CHUDWindow::GetParentOrigin() const {
    if (!parent_) return HUD_POSITION();
    // Leaves out the window's own position. With a root at (100, 50), client offset (0, 20), and a
    // child at (10, 5), the child's parent origin is (100, 70) and its screen position (110, 75).
    return parent_->GetParentOrigin() + parent_->rect_.pos + parent_->clientOffset_;
}

HUD_POSITION CHUDWindow::GetScreenPos() const {
    return GetParentOrigin() + rect_.pos;
}

HUD_RECT CHUDWindow::GetScreenRect() const {
    return HUD_RECT(GetScreenPos(), GetSize());
}

int CHUDWindow::GetRightMargin() const {
    const int width = parent_ ? parent_->GetSize().width : CHUDManager_Instance().GetScreenSize().width;
    return width - rect_.pos.x - GetSize().width;
}

int CHUDWindow::GetBottomMargin() const {
    const int height = parent_ ? parent_->GetSize().height : CHUDManager_Instance().GetScreenSize().height;
    return height - rect_.pos.y - GetSize().height;
}

// Moves the right edge by changing the width and keeps the left edge: parent width 200, x 30 and
// distance 20 give a width of 150. Nothing stops the width from going negative. A window without a
// parent is left alone, though GetRightMargin measures it against the screen.
void CHUDWindow::SetRightMargin(int distance) {
    if (parent_) SetSize(HUD_SIZE(parent_->GetSize().width - rect_.pos.x - distance, GetSize().height));
}

void CHUDWindow::SetBottomMargin(int distance) {
    if (parent_) SetSize(HUD_SIZE(GetSize().width, parent_->GetSize().height - rect_.pos.y - distance));
}

// A window holds itself; null is held by none.
bool CHUDWindow::Holds(const CHUDWindow* window) const {
    for (const CHUDWindow* w = window; w; w = w->parent_)
        if (w == this) return true;
    return false;
}

void CHUDWindow::MarkDrawChanged() const {
    // One stamp is taken and shared by the whole chain, so the window and its ancestors carry the
    // same mark.
    const std::uint64_t stamp = CHUDChangeStamp::MarkUnit();
    for (const CHUDWindow* w = this; w; w = w->parent_)
        if (w->drawUnit_) w->drawUnit_->mark = stamp;
}

// Made on first use. MarkDrawChanged skips windows without a unit, so a new unit knows nothing of
// earlier marks.
HUDDrawUnit& CHUDWindow::GetDrawUnit() {
    if (!drawUnit_) drawUnit_ = std::make_unique<HUDDrawUnit>();
    return *drawUnit_;
}

void CHUDWindow::NotifyHook(CHUDWindow* window, int eventId) {
    if (g_hook) g_hook(window, eventId);
}

void CHUDWindow::SetHookFunction(HookFunction function) {
    g_hook = function;
}
