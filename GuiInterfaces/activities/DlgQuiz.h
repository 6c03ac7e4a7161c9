// The dialog read from "DlgQuiz.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgQuiz : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgQuiz();
    ~DlgQuiz() override;
    DlgQuiz(const DlgQuiz&) = delete;
    DlgQuiz& operator=(const DlgQuiz&) = delete;
};

// Null while the dialog does not exist.
extern DlgQuiz* g_pDlgQuiz;
