/*
 * Announces a click to the global hook and then to the window's native handler, stopping in
 * between if the hook destroyed the window.
 */
#include "hudlib/HUDClickNotify.h"

#include <memory>

#include "hudlib/HUDWindow.h"

void FireClickNotify(CHUDWindow* window) {
    if (!window) return;
    std::weak_ptr<const char> alive = window->GetLifeToken();
    CHUDWindow::NotifyHook(window, HUDEvent::ClickNotify);
    if (alive.expired()) return;
    CHUDEventHandler* entry = window->FindEventHandler(HUDEvent::ClickNotify);
    if (!entry || !entry->HasNative()) return;
    CHUDClickEventArgs args(window, window->GetID(), HUDEvent::ClickNotify);
    args.clicked = window;
    // Copied out so the call itself doesn't read the entry.
    CHUDEventHandler::Native native = entry->native;
    native(&args);
}
