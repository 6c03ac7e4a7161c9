#include "hudlib/HUDInput.h"

#include <algorithm>

#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDWindow.h"

namespace {
// Not a static object: windows and screens may go away during static destruction and tell it. The
// module releases it explicitly as the last step of its tear-down.
CHUDInput* g_input = nullptr;
} // namespace

CHUDInput& CHUDInput_Instance() {
    if (!g_input) g_input = new CHUDInput();
    return *g_input;
}

CHUDInput* CHUDInput_Existing() {
    return g_input;
}

void CHUDInput_Release() {
    delete g_input;
    g_input = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Screens

int CHUDInput::AddScreen(CHUDDesktop* screen) {
    if (!screen || FindScreen(screen->GetScreenId()) ||
        std::find(screens_.begin(), screens_.end(), screen) != screens_.end())
        return 0;
    screens_.push_back(screen);
    if (!active_) active_ = screen;
    HUDMarkChanged();
    return 1;
}

CHUDDesktop* CHUDInput::FindScreen(int id) const {
    for (CHUDDesktop* screen : screens_)
        if (screen->GetScreenId() == id) return screen;
    return nullptr;
}

CHUDDesktop* CHUDInput::SetActiveScreen(int id) {
    CHUDDesktop* screen = FindScreen(id);
    if (!screen) return nullptr;
    screen->EnsureDialogs();
    EndDrag();
    active_ = screen;
    HUDMarkChanged();
    return screen;
}

int CHUDInput::CreateAllDialogs() {
    bool all = true;
    const std::vector<CHUDDesktop*> screens = screens_;
    for (CHUDDesktop* screen : screens)
        if (!screen->CreateDialogs()) all = false;
    return all ? 1 : 0;
}

CHUDWindow* CHUDInput::FindWindowByName(const char* name) const {
    for (CHUDDesktop* screen : screens_)
        if (CHUDWindow* dialog = screen->FindDialog(name)) return dialog;
    return nullptr;
}

CHUDWindow* CHUDInput::FindDialogById(int id) const {
    if (id == -1) return nullptr;
    for (CHUDDesktop* screen : screens_)
        if (CHUDWindow* dialog = screen->FindDialogById(id)) return dialog;
    return nullptr;
}

bool CHUDInput::IsScreenDialog(const CHUDWindow* window) const {
    if (!window) return false;
    for (CHUDDesktop* screen : screens_)
        if (screen->IsDialog(window)) return true;
    return false;
}

void CHUDInput::DeleteScreens() {
    EndDrag();
    std::vector<CHUDDesktop*> screens;
    screens.swap(screens_);
    active_ = nullptr;
    for (CHUDDesktop* screen : screens) delete screen;
    HUDMarkChanged();
}

void CHUDInput::OnScreenGone(CHUDDesktop* screen) {
    screens_.erase(std::remove(screens_.begin(), screens_.end(), screen), screens_.end());
    if (active_ == screen) active_ = nullptr;
    HUDMarkChanged();
}

void CHUDInput::OnWindowGone(CHUDWindow* window) {
    if (!drag_ || !window) return;
    if (drag_->source && window->Holds(drag_->source)) {
        EndDrag();
        return;
    }
    if (drag_->target && window->Holds(drag_->target)) drag_->target = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Per frame and device

void CHUDInput::Update() {
    const std::vector<CHUDDesktop*> screens = screens_;
    for (CHUDDesktop* screen : screens)
        if (std::find(screens_.begin(), screens_.end(), screen) != screens_.end()) screen->Update();
    // Content that changes on its own: the browsers shown ask it for a new picture.
    CHUDBrowser::UpdateShown();
}

void CHUDInput::Render() {
    if (!active_) return;
    CHUDManager& manager = CHUDManager_Instance();
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    const HUD_SIZE& size = manager.GetScreenSize();
    FrameKey key;
    key.screen = active_;
    key.stamp = CHUDChangeStamp::Get();
    key.size = size;
    key.cursor = HUDGetCursorPos(); // tooltips and the drag icon stand at the cursor
    key.depth = renderer.GetDepth();
    key.glyphMode = manager.GetGlyphDrawMode();
    const bool unchanged = lastRepeatable_ && key == lastKey_ && !CHUDChangeStamp::IsRedrawDue(manager.GetTime());
    if (unchanged && !CHUDChangeStamp::IsVerify() && renderer.ReplaySegment(lastSegment_, lastTriangles_)) {
        CHUDChangeStamp::FrameSkipped();
        renderer.SetDepth(1.0f);
        return;
    }

    // The walk. Looks that depend on the clock ask again for their next redraw; marks made during it
    // (a look that flips after drawing) make the next frame walk too. Dialogs that did not change are
    // not walked (see CHUDDesktop::Draw), unless the screen, its size or the glyph drawing changed or a
    // redraw time asked for outside them is due.
    // A frame walked with nothing marked, no redraw time due and the cursor where it was walks every dialog
    // too when the last frame could not stand for it because something drew past the HUD renderer (it
    // flushed more than once): what changed is not known. One that was a single segment but not a repeat
    // of a kept one (it drew a change, and the renderer has not kept it yet) leaves nothing unknown: each
    // dialog's own marks and times tell whether it changed since.
    const bool reasonKnown = key.stamp != lastKey_.stamp || !(key.cursor == lastKey_.cursor) ||
                             CHUDChangeStamp::IsRedrawDue(manager.GetTime()) || lastOneSegment_;
    CHUDChangeStamp::SetWalkAll(!lastWalked_ || !reasonKnown || key.screen != lastKey_.screen ||
                                !(key.size == lastKey_.size) || key.glyphMode != lastKey_.glyphMode ||
                                CHUDChangeStamp::IsRedrawAllDue(manager.GetTime()));
    lastWalked_ = true;
    CHUDChangeStamp::BeginWalk();
    CHUDChangeStamp::ClearRedrawTime();
    if (unchanged) renderer.ExpectRepeat(lastSegment_);
    const std::uint64_t flushes = renderer.GetFlushCount();
    const int triangles = renderer.GetTriangleCount();
    CHUDDrawContext context;
    context.clip = HUD_RECT(0, 0, size.width, size.height);
    active_->Draw(context);
    if (dragIconShown_) {
        const HUD_POSITION cursor = HUDGetCursorPos();
        HUDTexQuad quad;
        quad.x = cursor.x;
        quad.y = cursor.y;
        quad.width = dragIcon_.width;
        quad.height = dragIcon_.height;
        quad.u = dragIcon_.u;
        quad.v = dragIcon_.v;
        quad.du = dragIcon_.du;
        quad.dv = dragIcon_.dv;
        renderer.SetTexture(dragIcon_.texture);
        renderer.DrawQuads(&quad, 1);
    }
    renderer.Flush();
    renderer.SetDepth(1.0f);
    CHUDChangeStamp::SetWalkAll(true); // a draw of the screen outside this walk walks every dialog
    if (unchanged) {
        std::string what;
        if (!renderer.EndExpectRepeat(what)) CHUDChangeStamp::NoteMissedMark(what);
    }
    // The frame can stand for the next one when it was one segment that repeated a kept one.
    lastKey_ = key;
    lastTriangles_ = renderer.GetTriangleCount() - triangles;
    lastOneSegment_ = renderer.GetFlushCount() == flushes + 1;
    lastRepeatable_ = lastOneSegment_ && renderer.LastFlushRepeated(lastSegment_);
}

void CHUDInput::OnDeviceLost() {
    HUDMarkChanged();
    for (CHUDDesktop* screen : std::vector<CHUDDesktop*>(screens_)) screen->OnDeviceLost();
}

void CHUDInput::OnDeviceReset() {
    HUDMarkChanged();
    for (CHUDDesktop* screen : std::vector<CHUDDesktop*>(screens_)) screen->OnDeviceReset();
}

// ---------------------------------------------------------------------------------------------------
// Capture and drag

int CHUDInput::SetCapture(CHUDWindow* window) {
    if (!active_ || active_->GetCaptureWindow()) return 0;
    active_->SetCaptureWindow(window);
    return 1;
}

void CHUDInput::ReleaseCapture(CHUDWindow* window) {
    if (active_) active_->ReleaseCaptureWindow(window);
}

CHUDWindow* CHUDInput::GetCapture() const {
    return active_ ? active_->GetCaptureWindow() : nullptr;
}

void CHUDInput::EndDrag() {
    if (dragIconShown_) HUDMarkChanged();
    dragIconShown_ = 0;
    drag_ = nullptr;
}

void CHUDInput::CancelDrag() {
    EndDrag();
}

void CHUDInput::SetDragIcon(const HUDDragIcon& icon) {
    dragIcon_ = icon;
    dragIconShown_ = 1;
    HUDMarkChanged();
}

int CHUDInput::DoDragDrop(CHUDDragArgs* session) {
    if (!session) return 0;
    drag_ = session;
    if (active_) active_->ClearHover();
    CHUDManager& manager = CHUDManager_Instance();
    manager.Reactivate();
    int last = 1;
    while (drag_ == session) {
        last = manager.RunFrame();
        if (last == 0) {
            if (drag_ == session) EndDrag();
            break;
        }
    }
    return last;
}

bool CHUDInput::DragRules() const {
    return drag_ && active_ && !active_->IsModalActive();
}

// ---------------------------------------------------------------------------------------------------
// Entries

int CHUDInput::Mouse(int code, const HUD_POSITION& point, int wheel) {
    // A click changes press and focus states and whatever its handlers change. A move or a wheel turn marks
    // only what it changes (the hover looks of the window left and the one entered, a scrolled list).
    if (code != CHUDMouseMsg::kMove && code != CHUDMouseMsg::kWheel) HUDMarkChanged();
    CHUDMouseMsg msg;
    msg.point = point;
    msg.code = code;
    msg.wheelDelta = wheel;
    switch (code) {
        case CHUDMouseMsg::kLeftDown:
            return active_->OnLeftButtonDown(msg);
        case CHUDMouseMsg::kLeftUp:
            return active_->OnLeftButtonUp(msg);
        case CHUDMouseMsg::kRightDown:
            return active_->OnRightButtonDown(msg);
        case CHUDMouseMsg::kRightUp:
            return active_->OnRightButtonUp(msg);
        case CHUDMouseMsg::kLeftDblClk:
            return active_->OnLeftButtonDblClk(msg);
        case CHUDMouseMsg::kMove:
            return active_->OnMouseMove(msg);
        case CHUDMouseMsg::kWheel:
            return active_->OnMouseWheel(msg);
        default:
            return 0;
    }
}

int CHUDInput::OnLeftButtonDown(const HUD_POSITION& point) {
    if (!active_) return 0;
    if (!DragRules()) return Mouse(CHUDMouseMsg::kLeftDown, point);
    HUDMarkChanged();
    CHUDDragArgs* session = drag_;
    HUD_POSITION local;
    CHUDWindow* target = active_->WindowFromPoint(point, local);
    const int accepted = session->FireDragOver(target);
    if (drag_ != session) return 1; // the handler ended the session
    if (accepted) {
        session->FireDrop(session->target);
        if (drag_ != session) return 1;
    }
    if (session->FireDragEnd(1, session->target) && drag_ == session) EndDrag();
    return 1;
}

int CHUDInput::OnRightButtonDown(const HUD_POSITION& point) {
    if (!active_) return 0;
    if (!DragRules()) return Mouse(CHUDMouseMsg::kRightDown, point);
    HUDMarkChanged();
    CHUDDragArgs* session = drag_;
    if (session->FireDragEnd(5, nullptr) && drag_ == session) EndDrag();
    HUDSwallowInput(2, 0, 1);
    return 1;
}

int CHUDInput::OnLeftButtonUp(const HUD_POSITION& point) {
    if (!active_) return 0;
    return DragRules() ? 1 : Mouse(CHUDMouseMsg::kLeftUp, point);
}

int CHUDInput::OnRightButtonUp(const HUD_POSITION& point) {
    if (!active_) return 0;
    return DragRules() ? 1 : Mouse(CHUDMouseMsg::kRightUp, point);
}

int CHUDInput::OnLeftButtonDblClk(const HUD_POSITION& point) {
    if (!active_) return 0;
    return DragRules() ? 1 : Mouse(CHUDMouseMsg::kLeftDblClk, point);
}

int CHUDInput::OnRightButtonDblClk(const HUD_POSITION&) {
    if (!active_) return 0;
    return DragRules() ? 1 : 0; // a second-button double click is not routed
}

int CHUDInput::OnMouseMove(const HUD_POSITION& point) {
    if (!active_) return 0;
    return Mouse(CHUDMouseMsg::kMove, point);
}

int CHUDInput::OnMouseWheel(int delta, const HUD_POSITION& point) {
    if (!active_) return 0;
    return Mouse(CHUDMouseMsg::kWheel, point, delta);
}

int CHUDInput::OnKeyDown(int virtualKey) {
    if (!active_) return 0;
    HUDMarkChanged();
    if (virtualKey == 27 && DragRules()) {
        EndDrag();
        return 1;
    }
    CHUDKeyMsg msg;
    msg.virtualKey = virtualKey;
    return active_->OnKeyDown(msg);
}

int CHUDInput::OnKeyUp(int virtualKey) {
    if (!active_) return 0;
    HUDMarkChanged();
    CHUDKeyMsg msg;
    msg.virtualKey = virtualKey;
    return active_->OnKeyUp(msg);
}

int CHUDInput::OnChar(std::uint16_t character) {
    if (!active_) return 0;
    HUDMarkChanged();
    CHUDKeyMsg msg;
    msg.character = character;
    return active_->OnChar(msg);
}
