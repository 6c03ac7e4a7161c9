// The dialog read from "DlgMiddlePromptState.xml" on the world screen; for now its auto-path label, shown
// while an auto-path runs.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMiddlePromptState : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMiddlePromptState();
    ~DlgMiddlePromptState() override;
    DlgMiddlePromptState(const DlgMiddlePromptState&) = delete;
    DlgMiddlePromptState& operator=(const DlgMiddlePromptState&) = delete;

    int OnInitDialog() override;
    // The auto-path label is shown exactly while the flag is set and auto-fight is off.
    void SetAutoPath(int flag);
    bool IsAutoPathOn() const { return autoPath_; }
    CHUDWindow* GetAutoPathLabel() const { return autoPathLabel_; }

private:
    CHUDWindow* autoPathLabel_ = nullptr;
    bool autoPath_ = false;
    bool autoFight_ = false;
};

// Null while the dialog does not exist.
extern DlgMiddlePromptState* g_pDlgMiddlePromptState;
