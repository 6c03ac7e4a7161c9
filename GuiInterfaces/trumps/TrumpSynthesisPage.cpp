#include "GuiInterfaces/trumps/TrumpSynthesisPage.h"

#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "game/trumps/TrumpSynthesisRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"

TrumpSynthesisPage::TrumpSynthesisPage(CHUDWindow* parent, int kind) : CHUDPanel(parent), kind_(kind) {}

void TrumpSynthesisPage::BindCards(HUDTrumpCard* main, HUDTrumpCard* material) {
    cards_.Bind(main, material, kind_);
    for (HUDTrumpCard* card : {main, material}) {
        card->BindNativeEvent(this, HUDTrumpCard::kEventRemove, &TrumpSynthesisPage::OnCardRemoved);
        card->BindNativeEvent(this, HUDTrumpCard::kEventDropped, &TrumpSynthesisPage::OnCardDropped);
    }
}

void TrumpSynthesisPage::PlaceFromBag(int bagSlot, HUDTrumpCard* card) {
    if (cards_.PlaceFromBag(bagSlot, card)) Refresh();
}

void TrumpSynthesisPage::ReloadCards() {
    if (!cards_.IsBound()) return;
    cards_.ReloadBoth();
    Refresh();
}

void TrumpSynthesisPage::ShowStoredExp() {
    TrumpCardPair::ShowStoredExp(m_pLabelExp);
}

void TrumpSynthesisPage::OnCardRemoved(CHUDEventArgs* args) {
    ClearPreview();
    cards_.Release(dynamic_cast<HUDTrumpCard*>(args ? args->sender : nullptr));
    if (m_pBtnMix) m_pBtnMix->Enable(0);
}

void TrumpSynthesisPage::OnCardDropped(CHUDEventArgs* args) {
    int bagSlot = -1;
    if (HUDTrumpCard* card = cards_.TakeDrop(args, bagSlot)) PlaceFromBag(bagSlot, card);
}

void TrumpSynthesisPage::Tick() {
    if (!effect_.Finish()) return;
    trumpsynth::SendTrumpSynthesisRequest(kind_, cards_.Main()->GetPlacementSlot(),
                                          cards_.Material()->GetPlacementSlot());
}

void TrumpSynthesisPage::Draw(const CHUDDrawContext& context) {
    if (IsVisible() && cards_.IsBound()) Tick();
    CHUDPanel::Draw(context);
}
