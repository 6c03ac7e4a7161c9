// The exit menu beside the character selection ("DlgChar_SelExit.xml"): back to the server list, or quit.
#pragma once

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDWindow;

class DlgCharSelExit : public CHUDDialog {
public:
    DlgCharSelExit();
    ~DlgCharSelExit() override;
    DlgCharSelExit(const DlgCharSelExit&) = delete;
    DlgCharSelExit& operator=(const DlgCharSelExit&) = delete;

    int OnInitDialog() override;

    // Enabled and shown together with its server and exit buttons.
    void ShowWithButtons();

    CHUDButton* GetServerButton() const { return server_; }
    CHUDButton* GetExitButton() const { return exit_; }

private:
    void OnServer(CHUDEventArgs*);
    void OnExit(CHUDEventArgs*);

    CHUDWindow* thread_ = nullptr;
    CHUDButton* server_ = nullptr;
    CHUDButton* exit_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgCharSelExit* g_pDlgCharSelExit;
