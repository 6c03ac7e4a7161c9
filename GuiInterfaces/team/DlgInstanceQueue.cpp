#include "GuiInterfaces/team/DlgInstanceQueue.h"

DlgInstanceQueue::DlgInstanceQueue() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
