// The innate synthesis result ("DlgTrumpSynthesize_InnateCheck.xml"): the main trump's aptitudes, return
// level, savvy and grade before and after a successful synthesis.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
struct TrumpRecord;

class DlgTrumpSynthesizeInnateCheck : public CHUDDialog {
public:
    static constexpr int kRows = 8;

    // Becomes the module-wide instance.
    DlgTrumpSynthesizeInnateCheck();
    ~DlgTrumpSynthesizeInnateCheck() override;
    DlgTrumpSynthesizeInnateCheck(const DlgTrumpSynthesizeInnateCheck&) = delete;
    DlgTrumpSynthesizeInnateCheck& operator=(const DlgTrumpSynthesizeInnateCheck&) = delete;

    int OnInitDialog() override;
    // The grade row, written at every preview of the innate page.
    void SetGrade(int newGrade, int oldGrade);
    // Compares `before` with the trump now at the bag slot and shows the dialog; hides it when that trump
    // is gone.
    void ShowResult(const TrumpRecord& before, int bagSlot);

private:
    void ShowRow(int row, const char* key, std::int32_t before, std::int32_t after);
    void OnOk(CHUDEventArgs* args);

    CHUDLabel* value_[kRows] = {};
    CHUDPicture* dash_[kRows] = {};
    CHUDLabel* change_[kRows] = {};
    CHUDPicture* attack_[5] = {};
    CHUDButton* ok_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgTrumpSynthesizeInnateCheck* g_pDlgTrumpSynthesizeInnateCheck;
