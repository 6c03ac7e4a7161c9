/*
 * Runs one opening of a prize box as a conversation between the player, a spinning wheel and the
 * server. UseBox sends the request, OnItemList fills the slots and resets the wheel, Begin and
 * Stop drive the spin, and Take claims the prize and hides the dialog. UpdateAt ticks the wheel,
 * enables the buttons as its events arrive and, in automatic mode, lets AutoStep press them. Two
 * flags tie the steps together: readyToBegin_ tells a fresh wheel from a spent one, and
 * prizePending_ lets the take message go out once per list, whichever way the dialog closes.
 */
#include "GuiInterfaces/activities/DlgTreasureBox.h"

#include <string>

#include "GuiInterfaces/activities/DlgTreasurePrize.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CRouletteSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgTreasureBox* g_pDlgTreasureBox = nullptr;

namespace {

constexpr const char* kDlgTreasureBoxLogFile = "GuiInterfaces/DlgTreasureBox";
// The messages this dialog listens to; the four roulette requests it sends itself are not among
// them. Constructor and destructor both walk this array, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kDlgTreasureBoxMessages[] = {DlgTreasureBox::kMsgItemList,     DlgTreasureBox::kMsgPrize,
                                                     DlgTreasureBox::kMsgOpenCount,    DlgTreasureBox::kMsgPlayerLogin,
                                                     DlgTreasureBox::kMsgPlayerLogout, DlgTreasureBox::kMsgPlayerDead,
                                                     DlgTreasureBox::kMsgGotoMap};
constexpr std::int32_t kSystemStorage = 4;
constexpr std::int32_t kStopSound = 1;

// The wheel as a prize list resets it: from slot 0, aiming at slot 2, 3 s to 10 slots a second.
void ResetWheel(RouletteWheel& wheel) {
    wheel.Reset(0, 2, DlgTreasureBox::kWheelSlots, 3.0f, 10.0f);
}

} // namespace

// Subscribing happens here, before OnInitDialog binds any control, so a message can arrive while
// the m_ui pointers are still null. That is why the message paths test them before use.
DlgTreasureBox::DlgTreasureBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTreasureBox = this;
    ResetWheel(wheel_);
    for (std::uint32_t id : kDlgTreasureBoxMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTreasureBox::OnMessage));
}

// Unsubscribing comes first so that no message reaches a dialog that is being taken apart. The
// global is cleared only if it still names this object, which leaves a newer instance registered.
DlgTreasureBox::~DlgTreasureBox() {
    for (std::uint32_t id : kDlgTreasureBoxMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The slots' objects point into the copied list: let them go before it.
    for (HUDSlot* slot : m_ui.m_pSlots)
        if (slot) slot->SetObject(nullptr);
    if (g_pDlgTreasureBox == this) g_pDlgTreasureBox = nullptr;
}

// Without an engine client the time is 0, which is also the value that marks autoTimer_ as
// switched off.
float DlgTreasureBox::Now() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

int DlgTreasureBox::OnInitDialog() {
    // The bound is inclusive: indexes 0 to 15 are the wheel, bound to names ending in Slot00 to
    // Slot15, and index 16 is the centre entry for the box itself. One slot that fails to bind
    // makes the whole dialog fail with 0.
    for (int i = 0; i <= kBoxSlot; ++i) {
        const std::string name = platform::FormatNarrow("DlgTreasureBox_Slot%02d", i);
        m_ui.m_pSlots[i] = BindDialogControl<HUDSlot>(this, name.c_str(), "m_ui.m_pSlots", kDlgTreasureBoxLogFile, __LINE__);
        if (!m_ui.m_pSlots[i]) return 0;
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicOrnament, "DlgTreasureBox_PicOrnament", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkAutomataNext, "DlgTreasureBox_ChkAutomataNext", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkCompleteAutomata, "DlgTreasureBox_ChkCompleteAutomata", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadPackage, "DlgTreasureBox_RadPackage", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadSystemStorage, "DlgTreasureBox_RadSystemStorage", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnBegin, "DlgTreasureBox_BtnBegin", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnStop, "DlgTreasureBox_BtnStop", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTake, "DlgTreasureBox_BtnTake", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTodayCount, "DlgTreasureBox_LblTodayCount", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgTreasureBox_BtnHelp", kDlgTreasureBoxLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgTreasureBox_BtnClose", kDlgTreasureBoxLogFile);

    // The slots only display items. Their highlight sprite is prepared here but stays hidden until
    // OnItemList or Highlight shows it.
    for (HUDSlot* slot : m_ui.m_pSlots) {
        slot->SetDraggable(0);
        slot->SetSlotEnabled(0);
        slot->SetSprite(kHighlightSprite);
        slot->SetSpriteLoop(1);
        slot->ShowSprite(0);
    }
    // Ticking this box needs no reaction: Take reads its state at the moment the prize is claimed.
    m_ui.m_pChkAutomataNext->BindNativeEvent(this, HUDEvent::Checked, &DlgTreasureBox::OnNothing);
    m_ui.m_pChkCompleteAutomata->BindNativeEvent(this, HUDEvent::Checked, &DlgTreasureBox::OnAutoChecked);
    m_ui.m_pBtnBegin->BindNativeEvent(this, HUDEvent::Click, &DlgTreasureBox::OnBeginClick);
    m_ui.m_pBtnStop->BindNativeEvent(this, HUDEvent::Click, &DlgTreasureBox::OnStopClick);
    m_ui.m_pBtnTake->BindNativeEvent(this, HUDEvent::Click, &DlgTreasureBox::OnTakeClick);
    // Closing shares the handler of the take button, so leaving through it claims a pending prize
    // too.
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgTreasureBox::OnTakeClick);

    int useBag = 0;
    // With no saved setting the radio buttons keep the state the layout gave them. OnHide writes
    // the value back.
    if (g_ProfileAccount.GetSetting(kContainerSetting, useBag)) {
        m_ui.m_pRadPackage->SetCheck(useBag != 0 ? 1 : 0);
        m_ui.m_pRadSystemStorage->SetCheck(useBag != 0 ? 0 : 1);
    }
    // Remembered so that a logout can put the dialog back as it was first loaded.
    initialAutoNext_ = m_ui.m_pChkAutomataNext->GetCheck();
    initialComplete_ = m_ui.m_pChkCompleteAutomata->GetCheck();
    initialPos_ = GetPos();
    return 1;
}

bool DlgTreasureBox::IsAutoChecked() const {
    return m_ui.m_pChkCompleteAutomata && m_ui.m_pChkCompleteAutomata->GetCheck() != 0;
}

bool DlgTreasureBox::UseBox(std::int32_t bagIndex, const ItemTemplate* box) {
    if (!box || IsActionBlocked(kBlockingAction, true)) return false;
    // The destination is read once, when the box is used; changing the radio buttons later affects
    // the next box, not this one.
    container_ = m_ui.m_pRadPackage && m_ui.m_pRadPackage->GetCheck() ? ItemContainer::kBag : kSystemStorage;
    // Kept for OnItemList, which looks the template up again to find the prize group of the side
    // list.
    boxTemplateId_ = box->id;
    SetCaption(hints::Wide(box->name));
    MessageWriterHolder message = NewGameMessage(6, kMsgDestPack);
    if (!message) return false;
    message->PutBits(static_cast<std::uint32_t>(container_), 32);
    message->PutBits(static_cast<std::uint32_t>(bagIndex), 32);
    SendToServer(message, 0);
    // Set only after the request has gone out, so a failed message does not leave the dialog
    // waiting to open itself.
    awaitingList_ = true;
    return true;
}

void DlgTreasureBox::OnItemList() {
    // The box is shown when the list answers the player's own request.
    if (awaitingList_) {
        awaitingList_ = false;
        Show(1);
    }
    // The slots' objects point into the copy: they let go of the old list before it is replaced.
    for (HUDSlot* slot : m_ui.m_pSlots)
        if (slot) slot->SetObject(nullptr);
    // Without the roulette data the list is empty and the slots stay blank.
    items_ = g_pRouletteSpec ? g_pRouletteSpec->GetRouletteItems() : std::vector<ItemInstanceRecord>();
    // Entry 0 goes to the box slot and the others move down by one: entry 5 lands in wheel slot 4,
    // entry 16 in slot 15. Entries past 16 are ignored. The slot objects keep the addresses of
    // these elements, so items_ must not grow or shrink while they are in use.
    for (std::size_t i = 0; i < items_.size() && i <= static_cast<std::size_t>(kWheelSlots); ++i) {
        HUDSlot* slot = i == 0 ? m_ui.m_pSlots[kBoxSlot] : m_ui.m_pSlots[i - 1];
        if (slot) slot->SetObject(MakeItemSlotObject(&items_[i], 2));
    }
    const float now = Now();
    autoTimer_ = now;
    // The prize counts as pending from the moment the list arrives, so closing the dialog before
    // the wheel was ever started still sends a take.
    prizePending_ = true;
    readyToBegin_ = true;
    ResetWheel(wheel_);
    if (m_ui.m_pBtnTake) m_ui.m_pBtnTake->Enable(1);
    // The highlight left by the previous spin is removed at once, before highlighted_ moves back
    // to the box slot.
    if (HUDSlot* old = GetSlot(highlighted_)) {
        old->SetSpriteLoop(0);
        old->ShowSprite(0);
    }
    highlighted_ = kBoxSlot;
    if (HUDSlot* box = m_ui.m_pSlots[kBoxSlot]) {
        box->SetSprite(kHighlightSprite);
        box->SetSpriteLoop(1);
        box->ShowSprite(1);
    }
    // The prize list stands beside the box and goes with it: alone it could not be closed.
    if (!IsVisible()) return;
    const ItemTemplate* box = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(boxTemplateId_) : nullptr;
    // A group without prizes leaves the side list hidden.
    if (!box || !g_pDlgTreasurePrize || !g_pDlgTreasurePrize->FillPrizes(box->prizeGroup)) return;
    // Puts the list against the right edge of the box with equal tops: a box at x 100 and 300 wide
    // places it at x 400.
    g_pDlgTreasurePrize->SetPos(GetPos().x + GetSize().width, GetPos().y);
    g_pDlgTreasurePrize->Show(1);
}

// Reached from the button or from AutoStep. The take button goes off until the wheel halts, and
// the stop button stays off until UpdateAt sees full speed.
void DlgTreasureBox::Begin() {
    wheel_.Begin(Now());
    if (m_ui.m_pBtnBegin) m_ui.m_pBtnBegin->Enable(0);
    if (m_ui.m_pBtnTake) m_ui.m_pBtnTake->Enable(0);
    readyToBegin_ = false;
    MessageWriterHolder message = NewGameMessage(6, kMsgStart);
    if (message) SendToServer(message, 0);
}

// The wheel is given the slot taken from the server's prize message, so the moment of the click
// does not choose the prize.
void DlgTreasureBox::Stop() {
    wheel_.Stop(prizeIndex_);
    if (m_ui.m_pBtnStop) m_ui.m_pBtnStop->Enable(0);
    MessageWriterHolder message = NewGameMessage(6, kMsgStop);
    if (message) SendToServer(message, 0);
}

void DlgTreasureBox::SendTake(bool goOn) {
    MessageWriterHolder message = NewGameMessage(6, kMsgTake);
    if (!message) return;
    message->PutBits(goOn ? 1u : 0u, 8);
    SendToServer(message, 0);
}

// The common way out for the buttons, Escape, the automatic run, logout, death and a map change. A
// wheel still turning is first snapped to the prize slot. The dialog is hidden even when nothing
// is pending.
void DlgTreasureBox::Take() {
    if (wheel_.IsTurning()) wheel_.Snap(prizeIndex_);
    if (prizePending_) {
        // Either check box asks the server to go on; the full automatic one is enough by itself.
        const bool goOn = (m_ui.m_pChkAutomataNext && m_ui.m_pChkAutomataNext->GetCheck()) || IsAutoChecked();
        // The flag goes first: hiding below must not take the prize a second time.
        prizePending_ = false;
        SendTake(goOn);
        if (m_ui.m_pBtnTake) m_ui.m_pBtnTake->Enable(0);
    }
    Show(0);
}

// Works from autoTimer_, where 0 means no step is due. If the list comes at 100.0, Begin runs once
// the time reaches 100.5. Full speed at 104.0 restarts the timer and leads to Stop at 104.5; the
// halt restarts it again, and Take follows half a second later.
void DlgTreasureBox::AutoStep(float now) {
    if (!(autoTimer_ > 0.0f)) return;
    const float elapsed = now - autoTimer_;
    if (wheel_.state == RouletteWheel::kFullSpeed && elapsed >= kAutoDelay && !readyToBegin_) {
        Stop();
        autoTimer_ = 0.0f;
    } else if (wheel_.state == RouletteWheel::kIdle && elapsed >= kAutoDelay) {
        // The wheel is idle both before a spin and after it. readyToBegin_ tells the two apart:
        // true means start, false means the spin is over and the prize is due.
        if (!readyToBegin_) {
            Take();
            // Switches the timer off so that the idle wheel does not trigger another step; the
            // next list sets it again.
            autoTimer_ = 0.0f;
        } else {
            Begin();
        }
    }
}

// The new slot lights up before the old one stops looping, so a moving highlight leaves a short
// trail. Calling it again for the same slot only keeps that slot lit, and an invalid index changes
// nothing.
void DlgTreasureBox::Highlight(std::int32_t slotIndex) {
    HUDSlot* slot = GetSlot(slotIndex);
    if (!slot) return;
    slot->SetSprite(kHighlightSprite);
    slot->SetSpriteLoop(1);
    slot->ShowSprite(1);
    if (highlighted_ != slotIndex) {
        // A sprite without looping plays its pass to the end and stops showing.
        if (HUDSlot* old = GetSlot(highlighted_)) old->SetSpriteLoop(0);
        highlighted_ = slotIndex;
    }
}

void DlgTreasureBox::UpdateAt(float now) {
    // The tick must come first, since the state and event tested below are its result.
    wheel_.Tick(now);
    if (wheel_.IsTurning()) {
        if (wheel_.event == RouletteWheel::kEventFullSpeed) {
            if (m_ui.m_pBtnStop) m_ui.m_pBtnStop->Enable(1);
            autoTimer_ = now;
        }
        Highlight(wheel_.currentSlot);
    } else if (wheel_.event == RouletteWheel::kEventStopped) {
        if (m_ui.m_pBtnTake) m_ui.m_pBtnTake->Enable(1);
        autoTimer_ = now;
        if (ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance()) sounds->PlaySound(kStopSound, 0, -1, 0);
        // A halted wheel no longer counts as turning, so the final slot has to be lit here.
        Highlight(wheel_.currentSlot);
    }
    // Runs last: a timer set to now in this same call has 0 s elapsed, so the next automatic step
    // waits its full delay.
    if (IsAutoChecked()) AutoStep(now);
}

void DlgTreasureBox::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    UpdateAt(Now());
}

// Ticking the box starts the delay from the present moment instead of from an old timer value. The
// other check box is disabled meanwhile because Take already treats full automation as a wish to
// go on.
void DlgTreasureBox::OnAutoChecked(CHUDEventArgs*) {
    if (!m_ui.m_pChkAutomataNext) return;
    if (IsAutoChecked()) {
        autoTimer_ = Now();
        m_ui.m_pChkAutomataNext->Enable(0);
    } else {
        autoTimer_ = 0.0f;
        m_ui.m_pChkAutomataNext->Enable(1);
    }
}

void DlgTreasureBox::OnBeginClick(CHUDEventArgs*) {
    Begin();
}

void DlgTreasureBox::OnStopClick(CHUDEventArgs*) {
    Stop();
}

void DlgTreasureBox::OnTakeClick(CHUDEventArgs*) {
    Take();
}

void DlgTreasureBox::Show(int flag) {
    // Showing and hiding both return the buttons to their state before a spin.
    if (m_ui.m_pBtnBegin) m_ui.m_pBtnBegin->Enable(1);
    if (m_ui.m_pBtnTake) m_ui.m_pBtnTake->Enable(1);
    if (m_ui.m_pBtnStop) m_ui.m_pBtnStop->Enable(0);
    // Keeps the rule set by OnAutoChecked: this box stays disabled while full automation is
    // ticked.
    if (m_ui.m_pChkAutomataNext && !IsAutoChecked()) m_ui.m_pChkAutomataNext->Enable(1);
    if (flag) {
        CHUDDialog::Show(1);
    } else if (IsVisible()) {
        // Hiding leaves the focus where it is.
        SetVisibleFlag(0);
        // The base Show is bypassed when hiding, so OnHide has to be called by hand. The
        // visibility test keeps a second hide from running it again.
        if (IsLoaded()) OnHide();
    }
    if (CHUDDesktop* screen = GetDesktop()) screen->BringToFront(this);
}

void DlgTreasureBox::OnShow() {
    // The result is remembered so that OnHide leaves the rule only if it was really entered.
    ruleEntered_ = EnterRule(kRule) != 0;
    CHUDDialog::OnShow();
}

void DlgTreasureBox::OnHide() {
    if (m_ui.m_pRadPackage) {
        // Stores 1 for the bag and 0 for the storage, the form OnInitDialog reads.
        g_ProfileAccount.SetSetting(kContainerSetting, m_ui.m_pRadPackage->GetCheck() ? 1 : 0);
        g_ProfileAccount.Save();
    }
    if (prizePending_) {
        // The server waits for every prize it named: a box closed in any way still takes it.
        wheel_.Snap(prizeIndex_);
        prizePending_ = false;
        // Closing without Take never asks for another box. After Take the pending flag is already
        // false, so this branch is skipped.
        SendTake(false);
    }
    // The prize list has no close of its own: it hides with the box, however the box is left.
    if (g_pDlgTreasurePrize) g_pDlgTreasurePrize->Show(0);
    if (ruleEntered_) LeaveRule(kRule);
    CHUDDialog::OnHide();
    ruleEntered_ = false;
}

void DlgTreasureBox::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE && IsVisible()) {
        msg.handledBy = this;
        // Going through Take instead of just hiding lets the check boxes decide whether the server
        // goes on.
        Take();
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

int DlgTreasureBox::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgItemList:
        OnItemList();
        return 1;
    case kMsgPrize: {
        const auto number = reader ? static_cast<std::int32_t>(reader->TakeBits(32)) : 0;
        if (reader && RefuseCutMessage(*reader, messageId, "DlgTreasureBox")) return 1;
        // The server counts prizes from 1 and the slots count from 0, so number 7 becomes slot 6.
        // A message without a reader gives slot 0.
        prizeIndex_ = number >= 1 && number <= 15 ? number - 1 : 0;
        return 1;
    }
    case kMsgOpenCount: {
        if (!reader) return 1;
        const auto count = static_cast<std::int32_t>(reader->TakeBits(32));
        if (RefuseCutMessage(*reader, messageId, "DlgTreasureBox")) return 1;
        todayOpenCount_ = count;
        if (m_ui.m_pLblTodayCount)
            m_ui.m_pLblTodayCount->SetCaption(hints::FormatKeyW("IDS_DLGTREASUREBOX_LBLTODAYCOUNT", todayOpenCount_));
        // The shared count must be set before the prize slots are refreshed, because they work out
        // what remains from it.
        DlgTreasurePrize::SetTodayOpenCount(todayOpenCount_);
        if (g_pDlgTreasurePrize) g_pDlgTreasurePrize->UpdateDayCountSlots();
        return 1;
    }
    case kMsgPlayerLogin:
        return 1;
    case kMsgPlayerLogout:
        // The check boxes are restored before Take below, so a prize claimed at logout follows the
        // initial settings and not the player's.
        if (m_ui.m_pChkAutomataNext) m_ui.m_pChkAutomataNext->SetCheck(initialAutoNext_);
        if (m_ui.m_pChkCompleteAutomata) m_ui.m_pChkCompleteAutomata->SetCheck(initialComplete_);
        if (IsLoaded()) SetPos(initialPos_);
        // A list that arrives after the logout must not open the dialog.
        awaitingList_ = false;
        if (IsVisible()) Take();
        return 1;
    case kMsgPlayerDead:
    case kMsgGotoMap:
        if (IsVisible()) Take();
        return 1;
    default:
        return 0;
    }
}
