#include "GuiInterfaces/pvp/DlgTussleQueue.h"

DlgTussleQueue::DlgTussleQueue() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
