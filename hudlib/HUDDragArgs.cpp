/*
 * Carries a drag through its events by calling the source window's native handlers directly. Drag
 * over and drop pass this record itself, with eventId telling them apart; drag end passes a fresh
 * one.
 */
#include "hudlib/HUDDragArgs.h"

#include "hudlib/HUDWindow.h"

namespace {

// The source's native handler for a drag event, or an empty one.
CHUDEventHandler::Native NativeOf(CHUDWindow* source, int id) {
    if (!source) return {};
    CHUDEventHandler* entry = source->FindEventHandler(id);
    if (!entry || !entry->HasNative()) return {};
    return entry->native;
}

} // namespace

CHUDDragArgs::CHUDDragArgs(CHUDWindow* src, CHUDDragData* dragged)
    : CHUDEventArgs(src, -1, 0), source(src), data(dragged) {}

// The result carries over between calls, so a handler that accepted one target has to clear Accept
// to refuse the next.
int CHUDDragArgs::FireDragOver(CHUDWindow* t) {
    target = t;
    CHUDEventHandler::Native native = NativeOf(source, HUDEvent::DragOver);
    if (!native) return 1;
    eventId = HUDEvent::DragOver;
    native(this);
    return TestResultFlag(HUDDragResult::Accept) ? 1 : 0;
}

void CHUDDragArgs::FireDrop(CHUDWindow* t) {
    target = t;
    CHUDEventHandler::Native native = NativeOf(source, HUDEvent::Drop);
    if (!native) return;
    eventId = HUDEvent::Drop;
    native(this);
}

int CHUDDragArgs::FireDragEnd(int endCode, CHUDWindow* t) {
    target = t;
    CHUDEventHandler::Native native = NativeOf(source, HUDEvent::DragEnd);
    if (!native) return 1;
    // Starts from a result of 0, so an Accept left in this record has no bearing on the end: only
    // a handler that sets 0x2 gets the answer 1.
    CHUDDragEndArgs end(source, -1, HUDEvent::DragEnd);
    end.endCode = endCode;
    end.source = source;
    end.target = t;
    end.result = 0;
    native(&end);
    return (end.result & HUDDragResult::EndSession) ? 1 : 0;
}
