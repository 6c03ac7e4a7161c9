#include "game/slots/SlotDragData.h"

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDInput.h"
#include "platform/Format.h"
#include "platform/Log.h"

const ItemInstanceRecord* FindCarriedItem(const CHUDDragData* data, const char* where) {
    const auto* carried = dynamic_cast<const ItemDragData*>(data);
    const HeldItem* held = carried ? &carried->held : nullptr;
    // The drop works on the slot the item was picked up from, so the item must still lie in it.
    if (const ItemInstanceRecord* now = held ? held->FindInPlace(nullptr) : nullptr) return now;
    if (held && held->IsHeld())
        platform::LogLine(platform::FormatNarrow("%s: the item carried from container %d slot %d has gone or changed; "
                                                 "the drop is refused",
                                                 where ? where : "drop", held->Container(), held->Slot()));
    else
        platform::LogLine(platform::FormatNarrow("%s: the drag carries no item; the drop is refused", where ? where : "drop"));
    CHUDInput_Instance().CancelDrag();
    return nullptr;
}
