/*
 * The last instance constructed holds the global until its own destructor runs.
 */
#include "GuiInterfaces/DlgJudge.h"

DlgJudge* g_pDlgJudge = nullptr;

DlgJudge::DlgJudge() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgJudge = this;
}

DlgJudge::~DlgJudge() {
    if (g_pDlgJudge == this) g_pDlgJudge = nullptr;
}
