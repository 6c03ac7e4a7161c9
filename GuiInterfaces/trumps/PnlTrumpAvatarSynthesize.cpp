/*
 * Runs the avatar synthesis page: two cards take a main and a material trump, the material's model
 * and the price appear, and a confirmed mix is sent to the server after a short effect. The path
 * is PlaceFromBag, OnMix, OnConfirmed, OnTimer and then the result message in OnMessage. The game
 * can change between these steps, so askedMain_ and askedMaterial_ hold the keys the player agreed
 * to and are compared with the cards again before anything is sent. requestSent_ marks that an
 * answer is awaited, and Reset clears it together with the cards and the timer.
 */
#include "GuiInterfaces/trumps/PnlTrumpAvatarSynthesize.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/richtext/TooltipConventions.h"
#include "game/screens/CHUDModelPicture.h"
#include "GuiInterfaces/trumps/TrumpSynthesisRequests.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ClientModelSet.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/EngineInterfaces.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kFile = "GuiInterfaces\\PnlTrumpAvatarSynthesize";
constexpr const char* kEffectSprite = "hud\\Sprite\\TrumpSynthesize\\TrumpSynthesize_Innate.spr";
// Constructor and destructor both walk this list, so a message added here is subscribed and
// unsubscribed together; it also needs a case in OnMessage.
constexpr std::uint32_t kMessages[] = {PnlTrumpAvatarSynthesize::kMsgResult, PnlTrumpAvatarSynthesize::kMsgLogout,
                                       PnlTrumpAvatarSynthesize::kMsgCharged, PnlTrumpAvatarSynthesize::kMsgCurrency,
                                       PnlTrumpAvatarSynthesize::kMsgSwapItem};
constexpr int kKind = trumpsynth::kAvatar;
constexpr int kLevel = 40;
constexpr int kStyleUnpayable = 1283;
constexpr int kStylePayable = 10009;

float EngineNow() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

std::int64_t CostOf(const TrumpRecord& material) {
    return trumpsynth::GetAvatarSynthesisCost(TrumpGrade(&material));
}

} // namespace

// Looks up one control, stores it in m_ui and makes the calling function return false when it is
// missing. The loop that runs once turns the macro into a single statement that ends with a
// semicolon.
#define BIND(T, member, name, line)                                                         \
    do {                                                                                    \
        if (!(m_ui.member = BindPanelControl<T>(this, name, "m_ui." #member, kFile, line))) \
            return false;                                                                   \
    } while (0)

PnlTrumpAvatarSynthesize::PnlTrumpAvatarSynthesize(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlTrumpAvatarSynthesize::OnMessage));
    subscribed_ = true;
}

// The handlers and the timer list hold plain pointers to this page and its timer, so both are
// taken out before the members are destroyed.
PnlTrumpAvatarSynthesize::~PnlTrumpAvatarSynthesize() {
    if (subscribed_)
        for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (timer_) IntervalTimerList::Instance().Remove(timer_.get());
}

bool PnlTrumpAvatarSynthesize::LoadUi() {
    BIND(HUDTrumpCard, m_pTpcMain, "DlgTrumpSynthesize_Avatar_TpcMain", 71);
    BIND(HUDTrumpCard, m_pTpcSub, "DlgTrumpSynthesize_Avatar_TpcSub", 78);
    BIND(CHUDButton, m_pBtnReset, "DlgTrumpSynthesize_Avatar_BtnReset", 85);
    BIND(CHUDLabel, m_pLblTitle, "DlgTrumpSynthesize_Avatar_LblTitle", 89);
    BIND(CHUDButton, m_pBtnMix, "DlgTrumpSynthesize_Avatar_BtnMix", 92);
    BIND(CHUDModelPicture, m_pMpicView, "DlgTrumpSynthesize_Avatar_MpicView", 96);
    BIND(CHUDButton, m_pBtnLeft, "DlgTrumpSynthesize_Avatar_Btn", 99);
    BIND(CHUDButton, m_pBtnRight, "DlgTrumpSynthesize_Avatar_Btn1", 103);
    BIND(CHUDLabel, m_pLblPay, "DlgTrumpSynthesize_Avatar_LblPay", 107);
    BIND(CHUDPicture, m_pPicSprShowBox, "DlgTrumpSynthesize_Avatar_PicSprShowBox", 110);
    BIND(CHUDLabel, m_pLblExp, "DlgTrumpSynthesize_Avatar_LblExp", 120);
    cards_.Bind(m_ui.m_pTpcMain, m_ui.m_pTpcSub, kKind);
    for (HUDTrumpCard* card : {m_ui.m_pTpcMain, m_ui.m_pTpcSub}) {
        card->BindNativeEvent(this, HUDTrumpCard::kEventRemove, &PnlTrumpAvatarSynthesize::OnCardRemoved);
        card->BindNativeEvent(this, HUDTrumpCard::kEventDropped, &PnlTrumpAvatarSynthesize::OnCardDropped);
    }
    m_ui.m_pBtnReset->BindNativeEvent(this, HUDEvent::Click, &PnlTrumpAvatarSynthesize::OnResetButton);
    m_ui.m_pBtnMix->BindNativeEvent(this, HUDEvent::Click, &PnlTrumpAvatarSynthesize::OnMix);
    // Both buttons share one handler, because it just marks the start of a turn; TurnStep reads
    // which side is held.
    m_ui.m_pBtnLeft->BindNativeEvent(this, HUDEvent::LeftPressed, &PnlTrumpAvatarSynthesize::OnRotatePressed);
    m_ui.m_pBtnRight->BindNativeEvent(this, HUDEvent::LeftPressed, &PnlTrumpAvatarSynthesize::OnRotatePressed);
    if (m_ui.m_pPicSprShowBox->SetSprite(kEffectSprite)) m_ui.m_pPicSprShowBox->SetSpriteLoop(0);
    m_ui.m_pPicSprShowBox->Show(0);
    Reset();
    return true;
}

#undef BIND

bool PnlTrumpAvatarSynthesize::IsRequestPending() const {
    return timer_ && timer_->active;
}

// Takes away what depends on a complete pair: the mix button, the price and the model. The price
// label goes back to the payable style while hidden.
void PnlTrumpAvatarSynthesize::ClearModel() {
    if (!m_ui.m_pBtnMix) return;
    m_ui.m_pBtnMix->Enable(0);
    m_ui.m_pLblPay->Show(0);
    m_ui.m_pLblPay->SetColorStyle(CHUDRes_Instance().GetColorStyle(kStylePayable));
    ClientModelSet_Instance().RemoveKind1();
    // The picture must not keep the handle of the object just deleted.
    m_ui.m_pMpicView->SetModel(engine::kNullObject, false);
}

void PnlTrumpAvatarSynthesize::Reset() {
    if (!m_ui.m_pBtnMix) return;
    cards_.ReleaseBoth();
    m_ui.m_pPicSprShowBox->Show(0);
    ClearModel();
    // A request agreed to but not yet sent is dropped with the cards; an answer to one already sent is no
    // longer waited for.
    if (timer_) timer_->Stop();
    requestSent_ = false;
}

void PnlTrumpAvatarSynthesize::OnResetButton(CHUDEventArgs*) {
    Reset();
}

// Tests presence, synthesis count and silver. Levels and grades are left to CheckMixable, which
// tells the player why a mix is refused.
bool PnlTrumpAvatarSynthesize::CanMix() const {
    const TrumpRecord* main = TrumpCardPair::TrumpOn(cards_.Main());
    const TrumpRecord* material = TrumpCardPair::TrumpOn(cards_.Material());
    return main && material && trumpsynth::HasSynthesisCount(*main, *material) && HasEnoughSilver(CostOf(*material));
}

// The button is off while the cards reload and comes back only if the reloaded pair still passes
// CanMix.
void PnlTrumpAvatarSynthesize::Refresh() {
    if (!m_ui.m_pBtnMix) return;
    m_ui.m_pBtnMix->Enable(0);
    cards_.ReloadBoth();
    if (CanMix()) m_ui.m_pBtnMix->Enable(1);
}

// Shows the model of the material's item, not the main trump's. Without an item, a trump record
// for it or an item template, the view is left as it is.
void PnlTrumpAvatarSynthesize::ShowModel() {
    const ItemInstanceRecord* item = TrumpCardPair::ItemOn(cards_.Material());
    const ItemTemplate* t = item && TrumpCardPair::TrumpOf(item) && g_pDataTemplate
                                ? g_pDataTemplate->GetItemTemplate(item->templateId)
                                : nullptr;
    if (!t) return;
    const engine::HOBJECT model = ClientModelSet_Instance().GetOrCreate(t->previewModel);
    m_ui.m_pMpicView->SetModel(model, true);
}

// Prices the material card and colours the price by the player's silver. The price shows even when
// it cannot be paid; with no material on the card nothing changes.
void PnlTrumpAvatarSynthesize::ShowCost() {
    const TrumpRecord* material = TrumpCardPair::TrumpOn(cards_.Material());
    if (!material) return;
    const std::int64_t cost = CostOf(*material);
    CHUDString money, text;
    FormatMoney(money, cost, false, kCurrencySilver);
    m_ui.m_pLblPay->SetCaption(FormatHUDStringArg(text, "IDS_TRUMPSYNTHESIZE_SPELL_LBLPAY_SILVER", money));
    m_ui.m_pLblPay->Show(1);
    m_ui.m_pLblPay->SetColorStyle(
        CHUDRes_Instance().GetColorStyle(HasEnoughSilver(cost) ? kStylePayable : kStyleUnpayable));
    if (CanMix()) m_ui.m_pBtnMix->Enable(1);
}

void PnlTrumpAvatarSynthesize::PlaceFromBag(int bagSlot, HUDTrumpCard* card) {
    if (!cards_.PlaceFromBag(bagSlot, card)) return;
    // A placement slot of -1 marks an empty card. The model and price wait until both are filled,
    // so the first of two trumps placed shows neither.
    if (cards_.Main()->GetPlacementSlot() == -1 || cards_.Material()->GetPlacementSlot() == -1) return;
    ShowModel();
    ShowCost();
}

void PnlTrumpAvatarSynthesize::ShowStoredExp() {
    TrumpCardPair::ShowStoredExp(m_ui.m_pLblExp);
}

// Taking a trump off either card breaks the pair, so button, price and model are cleared as well.
void PnlTrumpAvatarSynthesize::OnCardRemoved(CHUDEventArgs* args) {
    cards_.Release(dynamic_cast<HUDTrumpCard*>(args ? args->sender : nullptr));
    ClearModel();
}

void PnlTrumpAvatarSynthesize::OnCardDropped(CHUDEventArgs* args) {
    int bagSlot = -1;
    if (HUDTrumpCard* card = cards_.TakeDrop(args, bagSlot)) PlaceFromBag(bagSlot, card);
}

// Level comes first, then grade, and each refusal has its own message. At level 39 either trump
// fails, at 40 both pass; a main trump of grade 3 cannot take a material of grade 4, while equal
// grades are allowed.
bool PnlTrumpAvatarSynthesize::CheckMixable(const TrumpRecord& main, const TrumpRecord& material) {
    if (main.level < kLevel || material.level < kLevel) {
        if (g_pDlgSystemPrompt)
            g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_TRUMPSYNTHESIZE_LEVELINSUFFICIENT_INNATE"), -1);
        return false;
    }
    if (TrumpGrade(&main) < TrumpGrade(&material)) {
        TZorMessageBox_Ok(this, nullptr, CHUDString(), GetHUDString("IDS_SYNTH_AVATAR_INVALID_QA"), GetDesktop(), true);
        return false;
    }
    return true;
}

void PnlTrumpAvatarSynthesize::OnMix(CHUDEventArgs*) {
    if (!cards_.IsBound()) return;
    const ItemInstanceRecord* materialItem = TrumpCardPair::ItemOn(cards_.Material());
    const TrumpRecord* main = TrumpCardPair::TrumpOn(cards_.Main());
    const TrumpRecord* material = TrumpCardPair::TrumpOf(materialItem);
    if (!main || !material || !CheckMixable(*main, *material)) return;
    // The keys are kept rather than the record pointers, which may not outlive the open box.
    askedMain_ = main->itemKey;
    askedMaterial_ = material->itemKey;
    TZorMessageBox_Confirm(this, &PnlTrumpAvatarSynthesize::OnConfirmed, nullptr, CHUDString(),
                           TrumpCardPair::ConfirmText(*materialItem, *material), GetDesktop());
}

void PnlTrumpAvatarSynthesize::OnConfirmed(TZorMessageBox*) {
    // The box stays open while the game goes on: the window may have been closed, the cards emptied (the bag
    // sent again without a trump) or given other trumps (a drop) since. OK holds only for the two trumps the
    // box named, and only while they still meet the level and grade rules.
    if (!IsVisible() || !cards_.IsBound() || !cards_.StillHolds(askedMain_, askedMaterial_)) return;
    if (!CheckMixable(*TrumpCardPair::TrumpOn(cards_.Main()), *TrumpCardPair::TrumpOn(cards_.Material()))) return;
    m_ui.m_pPicSprShowBox->Show(1);
    if (CHUDSprite* sprite = m_ui.m_pPicSprShowBox->GetSprite()) sprite->SetLoop(0);
    m_ui.m_pPicSprShowBox->ShowSprite(1);
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->SetBusy(true);
    // The timer is made at the first confirmed mix and reused for later ones; kRequestDelayMs is
    // the wait before OnTimer sends the request.
    if (!timer_) {
        timer_ = std::make_unique<IntervalTimer>(MakeTimerCallback(this, &PnlTrumpAvatarSynthesize::OnTimer),
                                                 kRequestDelayMs);
    }
    IntervalTimerList::Instance().Add(timer_.get());
    timer_->Start(true);
}

// Sends the request after the delay, or drops it with the effect and the busy state when the cards
// no longer hold the agreed trumps.
void PnlTrumpAvatarSynthesize::OnTimer(IntervalTimer*) {
    if (!cards_.IsBound()) return;
    // The second passed in frames in which the bag may have changed under the cards.
    if (!cards_.StillHolds(askedMain_, askedMaterial_)) {
        m_ui.m_pPicSprShowBox->Show(0);
        if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->SetBusy(false);
        return;
    }
    trumpsynth::SendTrumpSynthesisRequest(kKind, cards_.Main()->GetPlacementSlot(),
                                          cards_.Material()->GetPlacementSlot());
    requestSent_ = true;
}

void PnlTrumpAvatarSynthesize::OnRotatePressed(CHUDEventArgs*) {
    turn_.Press(EngineNow());
    if (m_ui.m_pMpicView) m_ui.m_pMpicView->SetTrackSocket(0);
}

// Turns the model while a button is held. Step gets both button states and the present engine
// time, and the resulting angles are set as a whole rotation on the model object. With neither
// button held it returns before touching the turn state.
void PnlTrumpAvatarSynthesize::TurnStep() {
    if (!m_ui.m_pBtnLeft || !m_ui.m_pBtnRight) return;
    const bool left = m_ui.m_pBtnLeft->IsLeftButtonPressed();
    const bool right = m_ui.m_pBtnRight->IsLeftButtonPressed();
    if (!left && !right) return;
    turn_.Step(left, right, EngineNow());
    const engine::HOBJECT model = m_ui.m_pMpicView->GetModel();
    if (!model || !g_pLTClient || !g_pLTCommon) return;
    engine::LTRotation rotation;
    g_pLTCommon->RotationFromEuler(rotation, turn_.pitch, turn_.yaw, turn_.roll);
    g_pLTClient->TurnObjectTo(model, rotation);
}

void PnlTrumpAvatarSynthesize::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    TurnStep();
}

// Returns 1 for the messages subscribed above, also when they lead to no change, and 0 for any
// other id.
int PnlTrumpAvatarSynthesize::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgLogout:
        Reset();
        return 1;
    case kMsgCurrency:
        if (RefuseCutIntake(messageId, "PnlTrumpAvatarSynthesize")) return 1;
        // The silver may have changed, so the price is shown again in the colour that now fits.
        if (m_ui.m_pBtnMix) ShowCost();
        return 1;
    case kMsgResult: {
        bool success = false;
        // A result that TakeResult declines leaves the cards, the effect and requestSent_
        // untouched here.
        if (!TrumpCardPair::TakeResult(reader, kKind, requestSent_, success)) return 1;
        requestSent_ = false;
        Refresh();
        if (m_ui.m_pPicSprShowBox) m_ui.m_pPicSprShowBox->Show(0);
        if (success) {
            TZorMessageBox_Ok(this, nullptr, CHUDString(), GetHUDString("IDS_AVATAR_SYNTH_SUCC"), GetDesktop(), true);
            // Comes after Refresh, which may have enabled the mix button again; this turns it off
            // and clears model and price.
            ClearModel();
        }
        return 1;
    }
    case kMsgSwapItem: {
        if (!reader || !cards_.IsBound()) return 1;
        int bagSlot = -1;
        // An unequipped trump can reach a card without a drag; from there it takes the same path
        // as a dropped one.
        if (HUDTrumpCard* card = cards_.TakeUnequipped(*reader, *this, bagSlot)) PlaceFromBag(bagSlot, card);
        return 1;
    }
    case kMsgCharged:
        ShowStoredExp();
        return 1;
    default:
        return 0;
    }
}
