/*
 * Drives a synthesis from two filled cards to the server's answer. Placing cards refreshes the
 * preview and the mix button; a confirmed click, or a finished charge, stores the item keys of
 * both trumps and starts the effect. The frame update polls the effect and sends the request when
 * it ends, provided the cards still hold the same trumps. The result message then reloads the
 * cards, stops the effect and hands the outcome to the derived page. FinishLoad must run first,
 * since it binds the cards and subscribes the messages.
 */
#include "GuiInterfaces/trumps/TrumpSynthesisPage.h"

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/trumps/TrumpSynthesisRequests.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"

namespace {

// Subscribing and unsubscribing both walk this list, so an id added here is covered at both ends;
// it also needs its case in OnMessage.
constexpr std::uint32_t kTrumpSynthesisPageMessages[] = {TrumpSynthesisPage::kMsgResult, TrumpSynthesisPage::kMsgCharged,
                                       TrumpSynthesisPage::kMsgSwapItem};

} // namespace

TrumpSynthesisPage::TrumpSynthesisPage(CHUDWindow* parent, int kind, int level)
    : CHUDPanel(parent), kind_(kind), level_(level) {}

// The message handlers hold this page, so they must be gone from the data layer before it is.
TrumpSynthesisPage::~TrumpSynthesisPage() {
    if (subscribed_)
        for (std::uint32_t id : kTrumpSynthesisPageMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// The mix button and the experience label are used unchecked and must be set beforehand. Reset
// comes last because it works on the cards and the effect prepared above it.
void TrumpSynthesisPage::FinishLoad(CHUDButton* reset, HUDTrumpCard* main, HUDTrumpCard* material,
                                    CHUDPicture* effectPicture, const char* effectSprite) {
    m_pBtnMix->BindNativeEvent(this, HUDEvent::Click, &TrumpSynthesisPage::OnMix);
    reset->BindNativeEvent(this, HUDEvent::Click, &TrumpSynthesisPage::OnResetButton);
    cards_.Bind(main, material, kind_);
    for (HUDTrumpCard* card : {main, material}) {
        card->BindNativeEvent(this, HUDTrumpCard::kEventRemove, &TrumpSynthesisPage::OnCardRemoved);
        card->BindNativeEvent(this, HUDTrumpCard::kEventDropped, &TrumpSynthesisPage::OnCardDropped);
    }
    effect_.Load(effectPicture, effectSprite);
    m_pLabelExp->Show(1);
    if (!subscribed_) {
        for (std::uint32_t id : kTrumpSynthesisPageMessages)
            DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &TrumpSynthesisPage::OnMessage));
        subscribed_ = true;
    }
    Reset();
}

void TrumpSynthesisPage::OnResetButton(CHUDEventArgs*) {
    Reset();
}

void TrumpSynthesisPage::Refresh() {
    if (!m_pBtnMix) return;
    // Disabled and cleared before the checks, so that each early return leaves neither an enabled
    // button nor the preview of an earlier pair.
    m_pBtnMix->Enable(0);
    ClearPreview();
    const TrumpRecord* main = TrumpCardPair::TrumpOn(cards_.Main());
    const TrumpRecord* material = TrumpCardPair::TrumpOn(cards_.Material());
    if (!main || !material || !trumpsynth::HasSynthesisCount(*main, *material)) return;
    m_pBtnMix->Enable(1);
    Preview(*main, *material);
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

// One empty card is enough to rule out a synthesis, so the button is disabled without looking at
// the other card.
void TrumpSynthesisPage::OnCardRemoved(CHUDEventArgs* args) {
    ClearPreview();
    cards_.Release(dynamic_cast<HUDTrumpCard*>(args ? args->sender : nullptr));
    if (m_pBtnMix) m_pBtnMix->Enable(0);
}

void TrumpSynthesisPage::OnCardDropped(CHUDEventArgs* args) {
    // TakeDrop fills in the bag slot; without a card from it the drop changes nothing.
    int bagSlot = -1;
    if (HUDTrumpCard* card = cards_.TakeDrop(args, bagSlot)) PlaceFromBag(bagSlot, card);
}

// Both ways to an agreed synthesis end here. The keys are kept as copies because Tick compares
// them some frames later, and KeepBefore gets the records while they still show the state before
// the synthesis.
void TrumpSynthesisPage::StartEffect(const TrumpRecord& main, const TrumpRecord& material) {
    agreedMain_ = main.itemKey;
    agreedMaterial_ = material.itemKey;
    KeepBefore(main, material);
    effect_.Start();
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->SetBusy(true);
}

void TrumpSynthesisPage::OnMix(CHUDEventArgs*) {
    TrumpRecord main, material;
    if (cards_.ConfirmSynthesis(level_, main, material)) StartEffect(main, material);
}

void TrumpSynthesisPage::Tick() {
    // True for a single call per effect, as it moves the state from 1 to 2; this keeps the request
    // from going out again on the next frame.
    if (!effect_.Finish()) return;
    // Only for the two trumps the player agreed to: the window is freed when the cards hold others by now.
    if (!cards_.StillHolds(agreedMain_, agreedMaterial_)) {
        effect_.Stop();
        if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->SetBusy(false);
        return;
    }
    // The bag slots are read from the cards at sending time, not remembered from the agreement.
    trumpsynth::SendTrumpSynthesisRequest(kind_, cards_.Main()->GetPlacementSlot(),
                                          cards_.Material()->GetPlacementSlot());
}

// While the page is hidden or not reached by the walk, a running effect stays in state 1 and no
// request is sent.
void TrumpSynthesisPage::Update() {
    if (IsVisible() && cards_.IsBound() && IsReachedByHUDWalk(this)) Tick();
}

// Returns 1 for the three subscribed ids, even when the message leads to no change, and 0 for
// others.
int TrumpSynthesisPage::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgResult: {
        bool success = false;
        // Only the answer to this page's request: the effect is over and the request went out (state 2).
        if (!TrumpCardPair::TakeResult(reader, kind_, effect_.GetState() == 2, success)) return 1;
        // Cards and effect come first, so ShowResult already finds the reloaded cards and an idle
        // effect.
        ReloadCards();
        effect_.Stop();
        ShowResult(success);
        return 1;
    }
    case kMsgSwapItem: {
        if (!reader || !cards_.IsBound()) return 1;
        int bagSlot = -1;
        if (HUDTrumpCard* card = cards_.TakeUnequipped(*reader, *this, bagSlot)) PlaceFromBag(bagSlot, card);
        return 1;
    }
    case kMsgCharged: {
        // The stored experience is updated whether or not the synthesis goes on.
        ShowStoredExp();
        TrumpRecord main, material;
        // The charge was agreed to for two trumps: the synthesis goes on only while the cards still hold them.
        if (cards_.TakeCharged(main, material) && cards_.StillHolds(main.itemKey, material.itemKey))
            StartEffect(main, material);
        return 1;
    }
    default:
        return 0;
    }
}
