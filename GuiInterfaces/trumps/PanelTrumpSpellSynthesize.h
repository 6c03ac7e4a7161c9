// The spell page of the trump synthesis window ("DlgTrumpSynthesize_Spell.xml"): the three spells of the
// main trump, of the material trump and those the main trump will have after the synthesis, the fixed cost
// in silver, the effect after the player agreed and then the request.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trumps/TrumpSynthesisPage.h"
#include "datalayer/TrumpRecord.h"

class CHUDButton;
class CHUDLabel;
class CHUDPicture;
class HUDSlot;
class HUDTrumpCard;

class PanelTrumpSpellSynthesize : public TrumpSynthesisPage {
public:
    static constexpr int kGridSlots = 9; // main, material and result rows of three

    explicit PanelTrumpSpellSynthesize(CHUDWindow* parent);

    bool OnLayoutLoaded() override { return LoadUi(); }
    bool LoadUi();

    void Reset() override;
    HUDSlot* GetGridSlot(int i) const { return i >= 0 && i < kGridSlots ? m_pSlotSpell[i] : nullptr; }
    CHUDLabel* GetGridLabel(int i) const { return i >= 0 && i < kGridSlots ? m_pLblSpell[i] : nullptr; }
    CHUDLabel* GetCostLabel() const { return m_pLblPay; }
    CHUDButton* GetMixButton() const { return m_pBtnMix; }

private:
    void ClearPreview() override { ClearGrid(); }
    void ClearGrid();
    void SetSpell(int cell, std::int32_t spellId);
    void Preview(const TrumpRecord& main, const TrumpRecord& material) override;
    void KeepBefore(const TrumpRecord& main, const TrumpRecord& material) override;
    void ShowResult(bool success) override;
    void ShowCost();

    CHUDLabel* m_pLblSpend = nullptr;
    HUDSlot* m_pSlotSpell[kGridSlots] = {};
    CHUDLabel* m_pLblSpell[kGridSlots] = {};
    CHUDLabel* m_pLblPay = nullptr;
    CHUDButton* m_pBtnReset = nullptr;
    CHUDPicture* m_pPicEffect = nullptr;

    TrumpRecord beforeMain_;
    TrumpRecord beforeMaterial_;
};
