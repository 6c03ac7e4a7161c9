/*
 * Turns a press into a mouse-captured drag and tells a click from a drag by whether the mouse
 * moved in between. The press stores the start point, each move during the drag fires the resize
 * event, and the release ends the capture.
 */
#include "hudlib/HUDResizeButton.h"

#include "hudlib/HUDInput.h"

CHUDResizeButton::CHUDResizeButton(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDButton(kTypeId, parent, id, rect) {}

CHUDResizeButton::~CHUDResizeButton() = default;

void CHUDResizeButton::OnLeftButtonDown(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDButton::OnLeftButtonDown(msg);
    // If the base call destroyed this button, the token has expired and no member may be touched.
    if (alive.expired()) return;
    dragging_ = 1;
    clickPending_ = 1;
    dragStart_ = msg.origin + msg.point;
    CHUDInput_Instance().SetCapture(this);
}

void CHUDResizeButton::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    if (!dragging_) return;
    // A single move, however short, makes the press a drag, so the release takes the other branch.
    clickPending_ = 0;
    // Measured from the press point, not from the last move: pressed at (100, 50), now at (130,
    // 45), gives (30, -5).
    FireResize(msg.origin + msg.point - dragStart_);
}

void CHUDResizeButton::OnLeftButtonUp(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    if (clickPending_) {
        CHUDButton::OnLeftButtonUp(msg);
        if (alive.expired()) return;
    } else {
        CHUDWindow::OnLeftButtonUp(msg);
    }
    clickPending_ = 0;
    CHUDInput_Instance().ReleaseCapture(this);
    dragging_ = 0;
}

int CHUDResizeButton::FireResize(const HUD_POSITION& distance) {
    CHUDEventHandler* entry = FindEventHandler(HUDEvent::Resizing);
    if (!entry) return 0;
    // Copies: the native handler may change the bindings.
    CHUDEventSink* scriptOwner = entry->scriptOwner;
    const std::string function = entry->functionName;
    if (entry->HasNative()) {
        CHUDEventHandler::Native native = entry->native;
        CHUDResizeEventArgs args(this, id_, HUDEvent::Resizing);
        args.position = distance;
        native(&args);
    }
    if (!scriptOwner || function.empty()) return 0;
    // A fresh argument object, so that changes a native handler made to its own don't reach the
    // script.
    CHUDResizeEventArgs args(this, id_, HUDEvent::Resizing);
    args.position = distance;
    return scriptOwner->CallScriptFunction(function, args);
}
