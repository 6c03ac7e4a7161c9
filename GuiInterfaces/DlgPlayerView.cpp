#include "GuiInterfaces/DlgPlayerView.h"

DlgPlayerView::DlgPlayerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
