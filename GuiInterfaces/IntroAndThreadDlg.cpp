/*
 * Constructs the intro dialog without a parent, using a default rectangle.
 */
#include "GuiInterfaces/IntroAndThreadDlg.h"

IntroAndThreadDlg::IntroAndThreadDlg() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
