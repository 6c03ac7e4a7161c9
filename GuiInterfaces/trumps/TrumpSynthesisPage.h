// What the innate and the spell page of the trump synthesis window share: the two cards, a card dropped,
// emptied or reloaded, the mix button, the stored experience, and the effect played after the player agreed,
// at whose end the request goes out.
#pragma once

#include <string>

#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "GuiInterfaces/trumps/TrumpSynthesisEffect.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDTrumpCard;

class TrumpSynthesisPage : public CHUDPanel {
public:
    void Draw(const CHUDDrawContext& context) override;

    // The preview of the two trumps on the cards, the mix button enabled when they can be mixed.
    virtual void Refresh() = 0;
    // Both cards again from their bag slots, then Refresh.
    void ReloadCards();
    void ShowStoredExp();
    void ForgetPendingUnequip() { cards_.ForgetPendingUnequip(); }
    const std::string& GetPendingUnequipKey() const { return cards_.GetPendingUnequipKey(); }
    int GetEffectState() const { return effect_.GetState(); }
    HUDTrumpCard* GetMainCard() const { return cards_.Main(); }
    HUDTrumpCard* GetMaterialCard() const { return cards_.Material(); }

    void OnCardRemoved(CHUDEventArgs* args);
    void OnCardDropped(CHUDEventArgs* args);

protected:
    TrumpSynthesisPage(CHUDWindow* parent, int kind);

    // Binds the cards to the page's kind and their remove and drop events.
    void BindCards(HUDTrumpCard* main, HUDTrumpCard* material);
    // Empties what the page shows of the two trumps.
    virtual void ClearPreview() = 0;
    void PlaceFromBag(int bagSlot, HUDTrumpCard* card);

    TrumpCardPair cards_;
    TrumpSynthesisEffect effect_;
    CHUDButton* m_pBtnMix = nullptr;
    CHUDLabel* m_pLabelExp = nullptr;

private:
    // Once the effect is over, the request.
    void Tick();

    int kind_;
};
