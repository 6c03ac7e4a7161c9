// The dialog read from "DlgChar_Sel.xml" on the login screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgCharSel : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgCharSel();
    ~DlgCharSel() override;
    DlgCharSel(const DlgCharSel&) = delete;
    DlgCharSel& operator=(const DlgCharSel&) = delete;

    // Refills the character list (counted here until the login road fills it).
    void RefreshCharList() { ++refreshCount_; }
    // Selects the character of that id in the list.
    void SelectCharacter(std::uint32_t characterId, int flag) {
        selectedId_ = characterId;
        selectFlag_ = flag;
    }
    int GetRefreshCount() const { return refreshCount_; }
    std::uint32_t GetSelectedId() const { return selectedId_; }
    int GetSelectFlag() const { return selectFlag_; }

private:
    int refreshCount_ = 0;
    std::uint32_t selectedId_ = 0;
    int selectFlag_ = 0;
};

// Null while the dialog does not exist.
extern DlgCharSel* g_pDlgCharSel;
