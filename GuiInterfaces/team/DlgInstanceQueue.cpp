#include "GuiInterfaces/DlgInstanceQueue.h"

DlgInstanceQueue::DlgInstanceQueue() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
