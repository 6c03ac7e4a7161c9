// The dialog read from "DlgGuide.xml" on the world screen: the guide and its help pages.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgGuideSystem : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgGuideSystem();
    ~DlgGuideSystem() override;

    // Shows the dialog on the help page (the guide feature fills the page).
    void ShowHelp(std::int32_t helpId);
    // Selects the help tab ("DlgGuide_RadHelp") and refreshes its pages (the guide feature fills them).
    void SelectHelpTab() { helpTabSelected_ = true; }
    bool IsHelpTabSelected() const { return helpTabSelected_; }
    std::int32_t GetHelpId() const { return helpId_; }

private:
    std::int32_t helpId_ = 0;
    bool helpTabSelected_ = false;
};

// Null while the dialog does not exist.
extern DlgGuideSystem* g_pDlgGuideSystem;

// Shows the guide dialog on that help page; nothing without the dialog.
void GuideSystem_ShowHelp(std::int32_t helpId);
