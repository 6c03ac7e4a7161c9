// The spell page of the trump synthesis window ("DlgTrumpSynthesize_Spell.xml"): the three spells of the
// main trump, of the material trump and those the main trump will have after the synthesis, the fixed cost
// in silver, the effect after the player agreed and then the request.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "GuiInterfaces/trumps/TrumpSynthesisEffect.h"
#include "datalayer/TrumpRecord.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class HUDSlot;
class HUDTrumpCard;

namespace engine {
class MessageReader;
}

class PanelTrumpSpellSynthesize : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgResult = 420;   // INLMSG_TRUMP_SYNTH_RESULT
    static constexpr std::uint32_t kMsgSwapItem = 733; // INLMSG_SWAP_ITEM
    static constexpr std::uint32_t kMsgCharged = 903;
    static constexpr int kGridSlots = 9; // main, material and result rows of three

    explicit PanelTrumpSpellSynthesize(CHUDWindow* parent);
    ~PanelTrumpSpellSynthesize() override;

    bool OnLayoutLoaded() override { return LoadUi(); }
    bool LoadUi();
    void Draw(const CHUDDrawContext& context) override;

    void Reset();
    void Refresh();
    void ReloadCards();
    void ShowStoredExp();
    void ForgetPendingUnequip() { cards_.ForgetPendingUnequip(); }
    const std::string& GetPendingUnequipKey() const { return cards_.GetPendingUnequipKey(); }
    int GetEffectState() const { return effect_.GetState(); }
    HUDTrumpCard* GetMainCard() const { return cards_.Main(); }
    HUDTrumpCard* GetMaterialCard() const { return cards_.Material(); }
    HUDSlot* GetGridSlot(int i) const { return i >= 0 && i < kGridSlots ? m_pSlotSpell[i] : nullptr; }
    CHUDLabel* GetGridLabel(int i) const { return i >= 0 && i < kGridSlots ? m_pLblSpell[i] : nullptr; }
    CHUDLabel* GetCostLabel() const { return m_pLblPay; }
    CHUDButton* GetMixButton() const { return m_pBtnMix; }

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnMix(CHUDEventArgs* args);
    void OnResetButton(CHUDEventArgs* args);
    void OnCardRemoved(CHUDEventArgs* args);
    void OnCardDropped(CHUDEventArgs* args);

private:
    void Tick();
    void ClearGrid();
    void SetSpell(int cell, std::int32_t spellId);
    void Preview(const TrumpRecord& main, const TrumpRecord& material);
    void ShowCost();
    void PlaceFromBag(int bagSlot, HUDTrumpCard* card);
    void StartEffect(const TrumpRecord& main, const TrumpRecord& material);

    TrumpCardPair cards_;
    TrumpSynthesisEffect effect_;
    CHUDLabel* m_pLblSpend = nullptr;
    HUDSlot* m_pSlotSpell[kGridSlots] = {};
    CHUDLabel* m_pLblSpell[kGridSlots] = {};
    CHUDLabel* m_pLblPay = nullptr;
    CHUDButton* m_pBtnMix = nullptr;
    CHUDButton* m_pBtnReset = nullptr;
    CHUDPicture* m_pPicEffect = nullptr;
    CHUDLabel* m_pLabelExp = nullptr;

    TrumpRecord beforeMain_;
    TrumpRecord beforeMaterial_;
    bool subscribed_ = false;
};
