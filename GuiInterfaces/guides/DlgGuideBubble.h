// The mini map's help tip ("DlgGuide_MiniMapPrompt.xml" on the world screen): a frame, a label and a
// picture named as tips of the mini map's help button, hidden when loaded until something shows them.
#pragma once

#include "hudlib/HUDDialog.h"

class CHUDLabel;

class DlgGuideBubble : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgGuideBubble();
    ~DlgGuideBubble() override;
    DlgGuideBubble(const DlgGuideBubble&) = delete;
    DlgGuideBubble& operator=(const DlgGuideBubble&) = delete;

    int OnInitDialog() override;

    CHUDWindow* GetFrame() const { return m_ui.m_pFrmTips; }
    CHUDLabel* GetLabel() const { return m_ui.m_pLblTips; }
    CHUDWindow* GetPicture() const { return m_ui.m_pPicTips; }

private:
    struct Controls {
        CHUDWindow* m_pFrmTips = nullptr;
        CHUDLabel* m_pLblTips = nullptr;
        CHUDWindow* m_pPicTips = nullptr;
    } m_ui;
};

// Null while the dialog does not exist.
extern DlgGuideBubble* g_pDlgGuideBubble;
