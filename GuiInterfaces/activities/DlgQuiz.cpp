#include "GuiInterfaces/activities/DlgQuiz.h"

DlgQuiz* g_pDlgQuiz = nullptr;

DlgQuiz::DlgQuiz() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgQuiz = this;
}

DlgQuiz::~DlgQuiz() {
    if (g_pDlgQuiz == this) g_pDlgQuiz = nullptr;
}
