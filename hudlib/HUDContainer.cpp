/*
 * Owns child windows and passes input, focus, drawing and device events on to them. children_ runs
 * from back to front: drawing walks it forwards and hit tests walk it backwards, so the window
 * seen on top also gets the mouse first. Mouse messages go to the child under the pointer as a
 * copy in that child's coordinates, keys go to focusChild_, and what no child takes falls to
 * CHUDWindow. Handlers may delete windows, so button and move routing check a life token and the
 * child list after calling out.
 */
#include "hudlib/HUDContainer.h"

#include <algorithm>

#include "hudlib/HUDDesktop.h"

namespace {

// The state bits a container gives up together when the pointer is over a child that didn't handle
// the move.
constexpr std::uint32_t kPressedAndHover =
    CHUDWindow::kLeftPressed | CHUDWindow::kMiddlePressed | CHUDWindow::kRightPressed | CHUDWindow::kHovered;

// Rectangles that don't meet give a zero size, never a negative one. (0, 0, 100, 100) and (80, 80,
// 50, 50) give (80, 80, 20, 20).
HUD_RECT Intersect(const HUD_RECT& a, const HUD_RECT& b) {
    const int left = std::max(a.pos.x, b.pos.x);
    const int top = std::max(a.pos.y, b.pos.y);
    const int right = std::min(a.pos.x + a.size.width, b.pos.x + b.size.width);
    const int bottom = std::min(a.pos.y + a.size.height, b.pos.y + b.size.height);
    return HUD_RECT(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace

CHUDContainer::CHUDContainer(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {}

CHUDContainer::CHUDContainer(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(typeId, parent, id, rect) {}

CHUDContainer::~CHUDContainer() {
    hoverChild_ = nullptr;
    focusChild_ = nullptr;
    std::vector<CHUDWindow*> children;
    // The list is emptied before the first delete, so code run by a child's destructor can't find
    // siblings that are already gone. Clearing ownerContainer_ leaves the child no container to
    // report back to.
    children.swap(children_);
    for (CHUDWindow* child : children) {
        child->ownerContainer_ = nullptr;
        delete child;
    }
    DeleteUnlisted();
}

// unlisted_ holds windows that are owned too but take no part in searches, hit tests or drawing.
void CHUDContainer::DeleteUnlisted() {
    std::vector<CHUDWindow*> unlisted;
    unlisted.swap(unlisted_);
    for (CHUDWindow* window : unlisted) {
        window->ownerContainer_ = nullptr;
        delete window;
    }
}

// A new child goes on top. Ids must be unique among the children, except -1, which means no id and
// may repeat. A refused window stays with the caller.
int CHUDContainer::AddChild(CHUDWindow* window, int id) {
    if (!window || IsChild(window)) return 0;
    if (id != -1)
        for (CHUDWindow* child : children_)
            if (child->GetID() == id) return 0;
    children_.push_back(window);
    window->ownerContainer_ = this;
    MarkDrawChanged();
    return 1;
}

// Drops the references held here and nothing else: deleting the child or clearing its owner is
// left to the caller.
void CHUDContainer::ForgetChild(CHUDWindow* child) {
    MarkDrawChanged();
    if (hoverChild_ == child) hoverChild_ = nullptr;
    if (focusChild_ == child) focusChild_ = nullptr;
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    unlisted_.erase(std::remove(unlisted_.begin(), unlisted_.end(), child), unlisted_.end());
}

// Skips ids already taken and then moves the counter on, so two calls in a row differ even if no
// child was added between them. With the counter at 5 and ids 5 and 6 held, it returns 7 and
// leaves 8.
int CHUDContainer::GetNextChildID() {
    const auto held = [this](int id) {
        for (const CHUDWindow* child : children_)
            if (child->GetID() == id) return true;
        return false;
    };
    while (held(nextChildId_)) ++nextChildId_;
    return nextChildId_++;
}

void CHUDContainer::RemoveChild(CHUDWindow* window) {
    if (!window || !IsChild(window)) return;
    // References go before the delete, so hover and focus can't point at a dead window.
    ForgetChild(window);
    window->ownerContainer_ = nullptr;
    delete window;
}

// Gives the window up without deleting it: after 1 the caller owns it. The desktops are told
// first, so they hold no reference to a window that has left the tree.
int CHUDContainer::DetachChild(CHUDWindow* window) {
    if (!window || !IsChild(window)) return 0;
    CHUDDesktop::ForgetWindowEverywhere(window);
    ForgetChild(window);
    window->ownerContainer_ = nullptr;
    window->parent_ = nullptr;
    return 1;
}

void CHUDContainer::RemoveAllChildren() {
    MarkDrawChanged();
    hoverChild_ = nullptr;
    focusChild_ = nullptr;
    std::vector<CHUDWindow*> children;
    children.swap(children_);
    for (CHUDWindow* child : children) {
        child->ownerContainer_ = nullptr;
        delete child;
    }
    DeleteUnlisted();
}

CHUDWindow* CHUDContainer::FindChildByID(int id) {
    // Many children may carry -1, so it can't identify one.
    if (id == -1) return nullptr;
    for (CHUDWindow* child : children_)
        if (child->GetID() == id) return child;
    return nullptr;
}

CHUDWindow* CHUDContainer::FindChildByName(const std::string& name) {
    for (CHUDWindow* child : children_)
        if (child->GetWindowName() == name) return child;
    return nullptr;
}

bool CHUDContainer::IsChild(const CHUDWindow* window) const {
    return window && std::find(children_.begin(), children_.end(), window) != children_.end();
}

// Direct children win over deeper ones with the same name; after that the search goes down one
// branch at a time, from the back child on.
CHUDWindow* CHUDContainer::FindWindowByName(const std::string& name) {
    if (CHUDWindow* direct = FindChildByName(name)) return direct;
    for (CHUDWindow* child : children_)
        if (CHUDWindow* found = child->FindWindowByName(name)) return found;
    return nullptr;
}

CHUDWindow* CHUDContainer::FindWindowByID(int id) {
    if (id == -1) return nullptr;
    if (CHUDWindow* direct = FindChildByID(id)) return direct;
    for (CHUDWindow* child : children_)
        if (CHUDWindow* found = child->FindWindowByID(id)) return found;
    return nullptr;
}

CHUDWindow* CHUDContainer::FindWindow(CHUDWindow* window) {
    if (IsChild(window)) return window;
    for (CHUDWindow* child : children_)
        if (CHUDWindow* found = child->FindWindow(window)) return found;
    return nullptr;
}

// Answers the direct child under the point, with local in that child's pixels. With a client
// offset of (0, 20), the point (30, 50) becomes (30, 30), and for a child at (10, 10) local is
// (20, 20). A child whose own WindowFromPoint finds nothing lets the point through to the one
// behind it. Without a hit, local is the point unchanged.
CHUDWindow* CHUDContainer::ChildFromPoint(const HUD_POSITION& point, HUD_POSITION& local) {
    const HUD_POSITION p = point - clientOffset_;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CHUDWindow* child = *it;
        if (!child->HitTest(p)) continue;
        const HUD_POSITION q = p - child->GetPos();
        HUD_POSITION deeper;
        if (child->WindowFromPoint(q, deeper)) {
            local = q;
            return child;
        }
    }
    local = point;
    return nullptr;
}

// Unlike ChildFromPoint, this answers the deepest window, and local is filled in by that window's
// level. The container itself is tried after its children.
CHUDWindow* CHUDContainer::WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local) {
    const HUD_POSITION p = point - clientOffset_;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CHUDWindow* child = *it;
        if (!child->HitTest(p)) continue;
        if (CHUDWindow* found = child->WindowFromPoint(p - child->GetPos(), local)) return found;
    }
    return CHUDWindow::WindowFromPoint(point, local);
}

// Choosing the child that already has the focus still sends it a loss and then a gain.
int CHUDContainer::SetFocusChild(CHUDWindow* child) {
    if (child != focusChild_) MarkDrawChanged();
    if (child) {
        if (focusChild_) focusChild_->SetFocus(0);
        child->SetFocus(1);
        focusChild_ = child;
    } else if (focusChild_) {
        CHUDWindow* old = focusChild_;
        // Cleared before the call, so code run by the loss of focus finds no focus child here.
        focusChild_ = nullptr;
        old->SetFocus(0);
    }
    return 1;
}

void CHUDContainer::SetHoverChild(CHUDWindow* child, CHUDMouseMsg& msg) {
    if (child) {
        if (child == hoverChild_) return;
        CHUDWindow* old = hoverChild_;
        // The new child is recorded before either callback, so a nested call sees the current
        // state. Leave comes before enter.
        hoverChild_ = child;
        if (old) old->OnMouseLeave();
        child->OnMouseEnter(msg);
    } else if (hoverChild_) {
        CHUDWindow* old = hoverChild_;
        hoverChild_ = nullptr;
        old->OnMouseLeave();
    }
}

int CHUDContainer::SendChildToBack(CHUDWindow* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return 0;
    children_.erase(it);
    children_.insert(children_.begin(), child);
    MarkDrawChanged();
    return 1;
}

int CHUDContainer::BringChildToTop(CHUDWindow* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return 0;
    children_.erase(it);
    children_.push_back(child);
    MarkDrawChanged();
    return 1;
}

CHUDWindow* CHUDContainer::FindChildIf(bool (*predicate)(CHUDWindow*, void*), void* user) {
    if (!predicate) return nullptr;
    for (CHUDWindow* child : children_)
        if (predicate(child, user)) return child;
    return nullptr;
}

// True means the message is settled and the caller must not run the base handler, even if the
// child left it unhandled. False hands it to CHUDWindow, as happens on empty ground or when the
// container is disabled and throughOver_ is off.
bool CHUDContainer::RouteButton(CHUDMouseMsg& msg, Slot slot, bool press) {
    if (enabled_ || throughOver_) {
        HUD_POSITION local;
        CHUDWindow* child = ChildFromPoint(msg.point, local);
        if (child && child->IsEnable()) {
            CHUDMouseMsg copy = msg;
            copy.point = local;
            // The origin moves by the same amount as the point, so point plus origin still names
            // the same screen position.
            copy.origin = msg.origin + child->GetPos() + clientOffset_;
            copy.handledBy = nullptr;
            std::weak_ptr<const char> alive = GetLifeToken();
            (child->*slot)(copy);
            if (alive.expired()) return true; // a handler destroyed this container
            if (copy.handledBy) {
                // Focus follows a press that was handled, and only if the handler left the child
                // in this container.
                if (press && IsChild(child)) SetFocusChild(child);
                msg.handledBy = copy.handledBy;
            }
            return true;
        }
        if (child) {
            msg.handledBy = child; // a press on a disabled child is swallowed
            return true;
        }
        // A press on empty ground takes the focus from the child and gives it to the container
        // itself.
        if (press && !throughOver_) {
            SetFocusChild(nullptr);
            if (!GetFocus()) SetFocus(1);
        }
    }
    return false;
}

void CHUDContainer::OnLeftButtonDown(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnLeftButtonDown, true)) CHUDWindow::OnLeftButtonDown(msg);
}
void CHUDContainer::OnMButtonDown(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnMButtonDown, true)) CHUDWindow::OnMButtonDown(msg);
}
void CHUDContainer::OnRightButtonDown(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnRightButtonDown, true)) CHUDWindow::OnRightButtonDown(msg);
}
void CHUDContainer::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnLeftButtonDblClk, true)) CHUDWindow::OnLeftButtonDblClk(msg);
}
void CHUDContainer::OnRightButtonDblClk(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnRightButtonDblClk, true)) CHUDWindow::OnRightButtonDblClk(msg);
}
void CHUDContainer::OnLeftButtonUp(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnLeftButtonUp, false)) CHUDWindow::OnLeftButtonUp(msg);
}
void CHUDContainer::OnMButtonUp(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnMButtonUp, false)) CHUDWindow::OnMButtonUp(msg);
}
void CHUDContainer::OnRightButtonUp(CHUDMouseMsg& msg) {
    if (!RouteButton(msg, &CHUDWindow::OnRightButtonUp, false)) CHUDWindow::OnRightButtonUp(msg);
}

void CHUDContainer::OnMouseMove(CHUDMouseMsg& msg) {
    if (enabled_ || throughOver_) {
        HUD_POSITION local;
        CHUDWindow* child = ChildFromPoint(msg.point, local);
        if (child) {
            CHUDMouseMsg copy = msg;
            copy.point = local;
            copy.origin = msg.origin + child->GetPos() + clientOffset_;
            copy.handledBy = nullptr;
            std::weak_ptr<const char> alive = GetLifeToken();
            SetHoverChild(child, copy);
            // The leave and enter handlers may have destroyed the container or removed the child.
            if (alive.expired() || !IsChild(child)) return;
            // Reset so that an answer given to the enter call isn't taken for one to the move.
            copy.handledBy = nullptr;
            child->OnMouseMove(copy);
            if (alive.expired()) return;
            if (copy.handledBy && IsChild(child) && child->IsEnable())
                msg.handledBy = child;
            else if (!copy.handledBy && (state_ & kHovered))
                SetBits(kPressedAndHover, false);
            return;
        }
        if (!throughOver_) {
            SetHoverChild(nullptr, msg);
            if (!(state_ & kHovered)) CHUDWindow::OnMouseMove(msg);
        }
    }
    CHUDWindow::OnMouseMove(msg);
}

void CHUDContainer::OnMouseWheel(CHUDMouseMsg& msg) {
    HUD_POSITION local;
    CHUDWindow* child = ChildFromPoint(msg.point, local);
    if (child && child->IsEnable()) {
        CHUDMouseMsg copy = msg;
        copy.point = local;
        copy.origin = msg.origin + child->GetPos() + clientOffset_;
        copy.handledBy = nullptr;
        child->OnMouseWheel(copy);
        // The child under the pointer counts as the handler whether or not it used the wheel.
        msg.handledBy = child;
        return;
    }
    CHUDWindow::OnMouseWheel(msg);
}

void CHUDContainer::OnMouseEnter(CHUDMouseMsg& msg) {
    HUD_POSITION local;
    CHUDWindow* child = ChildFromPoint(msg.point, local);
    if (child && child->IsEnable()) {
        CHUDMouseMsg copy = msg;
        copy.point = local;
        copy.origin = msg.origin + child->GetPos() + clientOffset_;
        copy.handledBy = nullptr;
        SetHoverChild(child, copy);
        msg.handledBy = copy.handledBy;
        return;
    }
    // Over empty ground or a disabled child the container takes the hover itself.
    SetHoverChild(nullptr, msg);
    CHUDWindow::OnMouseEnter(msg);
}

void CHUDContainer::OnMouseLeave() {
    if (hoverChild_) {
        CHUDWindow* old = hoverChild_;
        hoverChild_ = nullptr;
        old->OnMouseLeave();
    }
    CHUDWindow::OnMouseLeave();
}

// The message goes on uncopied, so what the child writes into it reaches the sender directly. With
// no focus child, or a disabled one, the container handles the key.
bool CHUDContainer::RouteKey(CHUDKeyMsg& msg, void (CHUDWindow::*slot)(CHUDKeyMsg&)) {
    if (focusChild_ && focusChild_->IsEnable()) {
        (focusChild_->*slot)(msg);
        return true;
    }
    return false;
}

void CHUDContainer::OnKeyDown(CHUDKeyMsg& msg) {
    if (!RouteKey(msg, &CHUDWindow::OnKeyDown)) CHUDWindow::OnKeyDown(msg);
}
void CHUDContainer::OnKeyUp(CHUDKeyMsg& msg) {
    if (!RouteKey(msg, &CHUDWindow::OnKeyUp)) CHUDWindow::OnKeyUp(msg);
}
void CHUDContainer::OnChar(CHUDKeyMsg& msg) {
    if (!RouteKey(msg, &CHUDWindow::OnChar)) CHUDWindow::OnChar(msg);
}

// Losing the focus takes it from the child as well; gaining it doesn't pick a child.
void CHUDContainer::SetFocus(int flag) {
    if (!flag && focusChild_) {
        CHUDWindow* old = focusChild_;
        focusChild_ = nullptr;
        old->SetFocus(0);
    }
    CHUDWindow::SetFocus(flag);
}

void CHUDContainer::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    DrawChildren(context);
}

// A disabled container forces state 3 on its children. The clip shrinks to the overlap with the
// container's own rectangle, so nested children can't draw beyond an outer one.
void CHUDContainer::DrawChildren(const CHUDDrawContext& context) {
    CHUDDrawContext inner;
    inner.drawState = (!enabled_) ? 3 : context.drawState;
    inner.clip = Intersect(GetScreenRect(), context.clip);
    inner.origin = GetScreenPos() + clientOffset_;
    // Indexed with the size read again each time, so a child list that changes during Draw leaves
    // no stale iterator.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Draw(inner);
}

void CHUDContainer::OnDeviceLost() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->OnDeviceLost();
}

void CHUDContainer::OnDeviceReset() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->OnDeviceReset();
}
