/*
 * Runs the appraisal dialog as an exchange with the server. RequestAppraisal confirms the fee and
 * sends the item's position; an item list from the server fills the centre and the ring and shows
 * the dialog. Retry starts the wheel and asks for a new roll, the roll message passes the result
 * to the wheel, and StepWheel moves the highlight until the wheel stops. Hiding the loaded dialog
 * asks for the result and empties the ring. loaded_ guards the ring and the wheel, whose code uses
 * the slots without checking each one.
 */
#include "GuiInterfaces/trade/DlgJudge.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CJugdeSpec.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/hints/RewardHints.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

DlgJudge* g_pDlgJudge = nullptr;

namespace {
constexpr const char* kLayoutFile = "GuiInterfaces/DlgJudge";
constexpr std::uint32_t kMsgItemList = 454;   // INLMSG_JUDGE_ITEMLIST_NOTIFY
constexpr std::uint32_t kMsgRollPos = 455;    // INLMSG_JUDGE_ROLL_POS_NOTIFY
constexpr std::uint32_t kMsgTakeShow = 459;   // INLMSG_TAKE_JUDGE_ITEM_SHOW
constexpr std::uint32_t kDlgJudgeMessages[] = {kMsgItemList, kMsgRollPos, kMsgTakeShow, kMsgPlayerDead};

// The id is the whole request: the server gets no item or position with it. Nothing is sent when
// the message could not be created.
void SendRequest(std::uint32_t id) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (message) SendToServer(message, 0);
}

float Now() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

float FrameDuration() {
    return g_pLTClient ? g_pLTClient->GetFrameDuration() : 0.0f;
}

// Every kind other than a trump card or a partner is shown as a plain item, so a new kind needs
// its own case here to look different.
SlotObject* MakeRecordObject(const AppraisalItemRecord& record) {
    switch (record.kind) {
        case AppraisalItemRecord::kTrumpCard: return MakeTrumpSlotObject(&record.item, &record.trump);
        case AppraisalItemRecord::kPartner: return MakeItemEntrySlotObject(&record.partner, &record.item);
        default: return MakeItemSlotObject(&record.item, ItemSlotObject::kRecord);
    }
}
} // namespace

DlgJudge::DlgJudge() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgJudge = this;
    for (std::uint32_t id : kDlgJudgeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgJudge::OnMessage));
}

DlgJudge::~DlgJudge() {
    // Walks the same table as the constructor, so an id added there is both subscribed and
    // unsubscribed.
    for (std::uint32_t id : kDlgJudgeMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgJudge == this) g_pDlgJudge = nullptr;
}

int DlgJudge::OnInitDialog() {
    // Cleared first, so the ring code stays inactive until all the controls are known to be bound.
    loaded_ = false;
    m_pBtnTake = BindDialogControl<CHUDButton>(this, "DlgJudge_Take", "m_pBtnTake", kLayoutFile, __LINE__);
    m_pBtnRetry = BindDialogControl<CHUDButton>(this, "DlgJudge_Retry", "m_pBtnRetry", kLayoutFile, __LINE__);
    m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgJudge_Close", "m_pBtnClose", kLayoutFile, __LINE__);
    m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgJudge_Help", "m_pBtnHelp", kLayoutFile, __LINE__);
    m_pSlotInput = BindDialogControl<HUDSlot>(this, "DlgJudge_Slot_Input", "m_pSlotInput", kLayoutFile, __LINE__);
    m_pLabel = BindDialogControl<CHUDLabel>(this, "DlgJudge_Label", "m_pLabel", kLayoutFile, __LINE__);
    if (m_pBtnTake) m_pBtnTake->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnTake);
    if (m_pBtnRetry) m_pBtnRetry->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnRetry);
    if (m_pBtnClose) m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnClose);
    if (m_pBtnHelp) m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnHelp);
    bool ring = true;
    for (int i = 0; i < kRingSlots; ++i) {
        // The ring has the consecutive ids 30002 to 30009. A control of another type gives null in
        // the cast and counts as missing, like an absent one.
        m_pRing[i] = dynamic_cast<HUDSlot*>(FindChildByID(kFirstRingId + i));
        ring = ring && m_pRing[i];
    }
    // A dialog with a control missing stays on the screen, but its show hook does no more than every
    // dialog's.
    loaded_ = m_pBtnTake && m_pBtnRetry && m_pBtnClose && m_pBtnHelp && m_pSlotInput && m_pLabel && ring;
    return 1;
}

void DlgJudge::OnShow() {
    CHUDDialog::OnShow();
    if (!loaded_) return;
    // Entered here and left in OnHide under the same loaded_ test, which keeps the two calls
    // paired.
    EnterRule(kRule);
    EnableButtons(1);
}

void DlgJudge::OnHide() {
    CHUDDialog::OnHide();
    if (!loaded_) return;
    // Sent on every hide of a loaded dialog, so Escape and the Close button ask for the result
    // just as Take does.
    SendRequest(kMsgTakeItem);
    ResetRing();
    LeaveRule(kRule);
}

void DlgJudge::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgJudge::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(this);
}

void DlgJudge::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgJudge::EnableButtons(int flag) {
    if (m_pBtnTake) m_pBtnTake->Enable(flag);
    if (m_pBtnRetry) m_pBtnRetry->Enable(flag);
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgJudge::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgItemList:
            if (RefuseCutIntake(messageId, "DlgJudge")) break;
            ResetRing();
            FillRing();
            break;
        case kMsgRollPos:
            if (reader) {
                const std::uint32_t roll = reader->TakeBits(32);
                // The overrun test comes after the read, so a message shorter than 32 bits leaves
                // the wheel's roll unchanged.
                if (!reader->Overrun()) wheel_.SetRoll(roll);
            }
            break;
        case kMsgTakeShow:
            if (reader) {
                const std::uint32_t flag = reader->TakeBits(32);
                if (!reader->Overrun()) Show(flag != 0 ? 1 : 0);
            }
            break;
        case kMsgPlayerDead:
            // Cancelling ends the box that RequestAppraisal is waiting in; it then resumes and
            // returns without sending a request.
            if (costBox_)
                costBox_->OnCancel();
            else if (zeroCostBox_)
                zeroCostBox_->OnCancel();
            break;
        default:
            break;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// The ring

void DlgJudge::ResetRing() {
    if (!loaded_) return;
    // A wheel still running means the result was not taken yet, so it is taken now. The wheel
    // stops before Take because Take hides the dialog and OnHide calls this method again; that
    // inner call must find the wheel idle.
    if (!wheel_.IsIdle()) {
        wheel_.Stop();
        Take();
    }
    for (HUDSlot* slot : m_pRing) {
        slot->SetObject(nullptr);
        slot->Enable(1);
        slot->Show(1);
        slot->SetDraggable(0);
        slot->ShowSprite(0);
    }
}

void DlgJudge::FillRing() {
    if (!loaded_) return;
    wheel_.SetCoastEnd(0);
    // The objects point into the list: the centre lets go of the old list before it is replaced.
    m_pSlotInput->SetObject(nullptr);
    list_ = g_pJugdeSpec ? g_pJugdeSpec->GetJudgeState() : std::vector<AppraisalItemRecord>();
    // Record 0 goes to the centre and records 1 to 8 to ring slots 0 to 7; further records stay in
    // list_ without a slot. With three records the centre and ring slots 0 and 1 are filled.
    for (std::size_t i = 0; i < list_.size() && i <= static_cast<std::size_t>(kRingSlots); ++i) {
        AppraisalItemRecord& record = list_[i];
        // The item's slot number is overwritten with its place in the list, before the slot object
        // is made from the record.
        record.item.slot = static_cast<std::uint8_t>(i);
        HUDSlot* slot = i == 0 ? m_pSlotInput : m_pRing[i - 1];
        slot->SetObject(MakeRecordObject(record));
        slot->Enable(1);
        slot->Show(1);
        slot->SetDraggable(0);
        if (i == 0) {
            slot->SetSprite(kProcessSprite);
            slot->SetSpriteLoop(1);
        }
    }
    Show(1);
}

// Gives null for a position that is neither the centre nor on the ring, which Highlight relies on
// when it looks up the previous window.
CHUDWindow* DlgJudge::HighlightWindow(int position) const {
    if (position == AppraisalWheel::kCentre) return m_pSlotInput;
    return position >= 0 && position < kRingSlots ? m_pRing[position] : nullptr;
}

void DlgJudge::Highlight(int position) {
    // A repeated position returns early, so a frame in which the wheel has not moved on does not
    // restart the sprite or end its loop.
    if (position < 0 || position >= kRingSlots || position == highlighted_) return;
    m_pRing[position]->SetSprite(kProcessSprite);
    m_pRing[position]->SetSpriteLoop(1);
    // A sprite without looping plays its pass to the end and stops showing.
    if (CHUDWindow* previous = HighlightWindow(highlighted_)) previous->SetSpriteLoop(0);
    highlighted_ = position;
}

void DlgJudge::StepWheel() {
    if (!loaded_ || wheel_.IsIdle()) return;
    const AppraisalWheel::Step step = wheel_.Advance(Now(), FrameDuration());
    Highlight(step.show);
    // Only Take comes back when the wheel stops. Retry stays disabled until OnShow enables both
    // buttons, which limits the player to one retry per showing.
    if (step.stopped && m_pBtnTake) m_pBtnTake->Enable(1);
}

void DlgJudge::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    StepWheel();
}

// ---------------------------------------------------------------------------------------------------
// Buttons and requests

void DlgJudge::OnRetry(CHUDEventArgs*) {
    if (m_pSlotInput) m_pSlotInput->ShowSprite(0);
    // A click during a run must not restart the wheel or ask for a second roll.
    if (!wheel_.IsIdle()) return;
    wheel_.Start(Now());
    EnableButtons(0);
    SendRequest(kMsgRejudge);
}

void DlgJudge::Take() {
    // Disabled before the request goes out, so neither button can be clicked again while the
    // dialog closes.
    EnableButtons(0);
    if (m_pSlotInput) {
        m_pSlotInput->ShowSprite(0);
        m_pSlotInput->SetSpriteLoop(0);
    }
    SendRequest(kMsgTakeItem);
    Show(0);
}

void DlgJudge::OnTake(CHUDEventArgs*) {
    // Hiding sends the take request once more.
    Take();
}

bool DlgJudge::RequestAppraisal(std::int64_t cost, std::uint8_t container, std::uint16_t slot) {
    if (cost <= 0) {
        // The dialog may be destroyed while the box is open. The token expires with it, and from
        // then on no member may be touched.
        const std::weak_ptr<const char> alive = GetLifeToken();
        HUDAskConsent(GetHUDString("IDS_JUDGE_ISJUDGE"), CHUDString(), CHUDMessageBox::kOK, {&zeroCostBox_, alive});
        if (!alive.expired()) zeroCostBox_ = nullptr;
        return false;
    }
    std::string markup;
    BuildCurrencyHintText(markup, cost, "IDS_JUDGE_VALIDATE");
    if (markup.empty()) return false;
    // The box runs whole frames, in which the bag may be sent again: the item is kept by its key and
    // must still be in the slot afterwards.
    const ItemInstanceRecord* asked = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    if (!asked) return false;
    // Copied out of the record, since the pointer may no longer be valid once the box has run.
    const std::string key = asked->guid;
    const std::int32_t templateId = asked->templateId;
    costBox_ = nullptr;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const int result = ShowRichMessageBox(markup, CHUDString(), 0, {&costBox_, alive}, false);
    if (alive.expired()) return false;
    costBox_ = nullptr;
    // Only OK pays: Cancel, a box that could not be shown and one closed from outside (the player
    // died) send nothing.
    if (result != DlgRichMessageBox::kAnswerOk) return false;
    // Looked up afresh by position; an emptied slot, another item's key or a changed template
    // refuses the request.
    const ItemInstanceRecord* still = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    if (!still || still->guid != key || still->templateId != templateId) return false;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgJudgeRequest);
    if (!message) return false;
    // The body is 32 bits: a constant 1 and the container in 8 bits each, then the slot in 16. The
    // order and widths are what the receiver has to read.
    message->PutBits(1, 8);
    message->PutBits(container, 8);
    message->PutBits(slot, 16);
    SendToServer(message, 0);
    return true;
}
