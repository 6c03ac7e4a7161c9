// The stall-mode dialog ("DlgStallHost_Mode.xml"), run modally from the own stall page: the styles the
// player owns in a combo box, the time left of the chosen one, and the apply button that changes the
// stall's style after the player agrees.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDLabel;

class DlgStallHost_Mode : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgStallHost_Mode();
    ~DlgStallHost_Mode() override;
    DlgStallHost_Mode(const DlgStallHost_Mode&) = delete;
    DlgStallHost_Mode& operator=(const DlgStallHost_Mode&) = delete;

    int OnInitDialog() override;
    void OnHide() override;
    void Update() override;

    // The owned styles into the combo box, the current one selected.
    void Fill();
    // The time-left label of the selection.
    void ShowTimeLeft();
    void OnApply(CHUDEventArgs* args = nullptr);

    CHUDComboBox* GetCombo() const { return m_pCbx; }
    CHUDLabel* GetTimeLabel() const { return m_pLblTimer; }

private:
    void OnClose(CHUDEventArgs*);
    void OnSelect(CHUDEventArgs*);

    CHUDComboBox* m_pCbx = nullptr;
    CHUDButton* m_pBtn = nullptr;
    CHUDButton* m_pBtn1 = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDLabel* m_pLblTimer = nullptr;
    CHUDDialog* box_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgStallHost_Mode* g_pDlgStallHost_Mode;
