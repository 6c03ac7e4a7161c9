/*
 * Re-fires a label's event from the given window, picking the copy by the event's runtime type so
 * that its text, record or number pair is kept. A null event is ignored.
 */
#include "GuiInterfaces/chat/RelayChatLinkEvent.h"

#include "game/richtext/GuiIntPairEvent.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/GuiStringEvent.h"
#include "hudlib/HUDWindow.h"

void RelayChatLinkEvent(CHUDWindow& window, const CHUDEventArgs* args) {
    if (!args) return;
    if (const auto* link = dynamic_cast<const GuiStringEvent*>(args)) {
        GuiStringEvent relay(window.GetID(), link->eventId, link->text);
        relay.sender = &window;
        // The constructor does not take this value, so it is copied separately.
        relay.value = link->value;
        window.FireEvent(link->eventId, relay);
    } else if (const auto* item = dynamic_cast<const GuiRecordEvent*>(args)) {
        GuiRecordEvent relay(window.GetID(), item->eventId, item->record.data());
        relay.sender = &window;
        relay.value = item->value;
        window.FireEvent(item->eventId, relay);
    } else if (const auto* pair = dynamic_cast<const GuiIntPairEvent*>(args)) {
        GuiIntPairEvent relay(window.GetID(), pair->eventId);
        relay.sender = &window;
        relay.SetPair(pair->first, pair->second);
        window.FireEvent(pair->eventId, relay);
    } else {
        // An event of any other type passes on its id alone. Like the other copies it lives on the
        // stack, so handlers must not keep its address.
        CHUDEventArgs relay(&window, window.GetID(), args->eventId);
        window.FireEvent(args->eventId, relay);
    }
}
