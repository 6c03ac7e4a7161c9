/*
 * Builds the trump list entry as a panel of type kTypeId.
 */
#include "GuiInterfaces/trumps/CHUDTrumpItem.h"

CHUDTrumpItem::CHUDTrumpItem(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDPanel(kTypeId, parent, id, rect) {}
