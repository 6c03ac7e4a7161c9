// The auto pick-up settings beside the property window ("DlgAutoPickUp.xml"): the assistant's pick-up
// switch and the kinds of loot it collects. It keeps no state of its own: its check boxes show and
// collect the fight settings, and every change is saved through the assistant page.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
struct BattleSettings;

class DlgPickUpSetting : public CHUDDialog {
public:
    static constexpr int kKindBoxes = 6;

    // Becomes the module-wide instance.
    DlgPickUpSetting();
    ~DlgPickUpSetting() override;
    DlgPickUpSetting(const DlgPickUpSetting&) = delete;
    DlgPickUpSetting& operator=(const DlgPickUpSetting&) = delete;

    int OnInitDialog() override;
    // Moves to the right edge of the property window.
    void OnShow() override;

    void ApplySettings(const BattleSettings& settings);
    void CollectSettings(BattleSettings& settings) const;

    CHUDCheckBox* GetOpenBox() const { return m_pChkOpen; }
    // In the filter's order: items 1, potions 2, equipment 4, trumps 8, unidentified 16, other 32.
    CHUDCheckBox* GetKindBox(int index) const { return index >= 0 && index < kKindBoxes ? kinds_[index] : nullptr; }

private:
    void OnCheck(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    CHUDCheckBox* m_pChkOpen = nullptr;
    CHUDCheckBox* m_pChkItem = nullptr;
    CHUDCheckBox* m_pChkEquip = nullptr;
    CHUDCheckBox* m_pChkDrug = nullptr;
    CHUDCheckBox* m_pChkTrump = nullptr;
    CHUDCheckBox* m_pChkUnknow = nullptr;
    CHUDCheckBox* m_pChkOther = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDCheckBox* kinds_[kKindBoxes] = {};
};

// Null while the dialog does not exist.
extern DlgPickUpSetting* g_pDlgPickUpSetting;
