/*
 * Runs the stall window as a small state machine: nothing, setting up the own stall, own stall
 * open, or visiting another player's stall. Server messages reach OnMessage, which sets state_ and
 * ownerId_ first and then calls Show, because Show picks the page from the state and OnHide uses
 * the state to decide whether the server must be told that the stall is left. The pages draw goods
 * held in g_pStallSpec, and listKind_ tells which of the two lists is on view. Player actions go
 * out as requests, and the answering messages move the state.
 */
#include "GuiInterfaces/trade/DlgStallHost.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trade/DlgStallHost_Mode.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/trade/PnlStallGuest.h"
#include "GuiInterfaces/trade/PnlStallHost.h"
#include "GuiInterfaces/trade/StallBuyDialog.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgStallHost* g_pDlgStallHost = nullptr;

namespace {

constexpr const char* kDlgStallHostSourceFile = "DlgStallHost";
constexpr const char* kHostLayout = "DlgStallHost_Sale.xml";
constexpr const char* kGuestLayout = "DlgStallBuyer_Sale.xml";
constexpr std::uint32_t kMsgStallShow = 517;       // INLMSG_STALL_SHOW
constexpr std::uint32_t kMsgOtherStallShow = 518;  // INLMSG_OTHERSTALL_SHOW
constexpr std::uint32_t kMsgCurrentStyle = 659;    // INLMSG_PERSONALSHOP_CURRENTSTYLE
constexpr std::uint32_t kMsgState = 660;           // INLMSG_PERSONALSHOP_STATE
constexpr std::uint32_t kMsgBuyPageDetail = 663;   // INLMSG_PERSONALSHOP_BUYPAGEDETAIL
constexpr std::uint32_t kMsgSalePageDetail = 664;  // INLMSG_PERSONALSHOP_SALEPAGEDETAIL
constexpr std::uint32_t kMsgGridDetail = 669;      // INLMSG_PERSONALSHOP_GRIDDETAIL
constexpr std::uint32_t kMsgBillboard = 1090;
// Shared by the constructor and the destructor, so each subscription made is also taken back.
constexpr std::uint32_t kDlgStallHostMessages[] = {kMsgState,        kMsgGridDetail, kMsgBuyPageDetail, kMsgSalePageDetail,
                                       kMsgCurrentStyle, kMsgStallShow,  kMsgOtherStallShow, kMsgBillboard,
                                       kMsgLogin,        kMsgLogout};
constexpr std::int32_t kRollingRed = static_cast<std::int32_t>(0xFFFF0000u);
constexpr int kYesNo = 6;

// Accepts null, since the dialogs asked about are module-wide pointers that may not exist yet.
bool Shown(const CHUDWindow* window) {
    return window && window->IsVisible();
}

} // namespace

DlgStallHost::DlgStallHost() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgStallHost = this;
    for (std::uint32_t id : kDlgStallHostMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgStallHost::OnMessage));
}

DlgStallHost::~DlgStallHost() {
    for (std::uint32_t id : kDlgStallHostMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Clears the pointer only if it still names this object, so a later instance is not
    // unregistered.
    if (g_pDlgStallHost == this) g_pDlgStallHost = nullptr;
}

int DlgStallHost::OnInitDialog() {
    hostPage_ = CreatePanelFromLayout<PnlStallHost>(kHostLayout, this);
    guestPage_ = CreatePanelFromLayout<PnlStallGuest>(kGuestLayout, this);
    if (!hostPage_ || !guestPage_) return 0;
    hostPage_->Show(1);
    guestPage_->Show(0);
    // The own page is current from the start, so refreshes and item drops have a target before the
    // first Show.
    current_ = hostPage_;
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadSale, "DlgStallHost_RadSale", kDlgStallHostSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadBuy, "DlgStallHost_RadBuy", kDlgStallHostSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgStallHost_BtnClose", kDlgStallHostSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgStallHost_BtnHelp", kDlgStallHostSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkFocus, "DlgStallHost_ChkFocus", kDlgStallHostSourceFile);
    m_pRadSale->BindNativeEvent(this, HUDEvent::Checked, &DlgStallHost::OnRadSale);
    m_pRadBuy->BindNativeEvent(this, HUDEvent::Checked, &DlgStallHost::OnRadBuy);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgStallHost::OnClose);
    m_pChkFocus->BindNativeEvent(this, HUDEvent::Checked, &DlgStallHost::OnFollow);
    BindDialogHelp(m_pBtnHelp, this);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void DlgStallHost::Show(int flag) {
    // Hiding comes before the state test, because callers set kStateNone and then call Show(0);
    // the test below would otherwise keep the window open.
    if (!flag) {
        CHUDDialog::Show(0);
        return;
    }
    // Without a stall there is nothing to show, so a plain Show(1) is ignored until a message has
    // set a state.
    if (state_ == kStateNone || !hostPage_ || !guestPage_) return;
    // kStateOpen matches neither branch: the window is then shown again with the page, owner and
    // follow box it already had.
    if (state_ == kStateSetUp) {
        hostPage_->Show(1);
        guestPage_->Show(0);
        m_pChkFocus->Show(0);
        current_ = hostPage_;
        // Makes the player the owner of the shown stall; the billboard message compares this id
        // with the local player to tell the own stall from a visited one.
        if (g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord())
            ownerId_ = static_cast<std::int32_t>(g_pServerObjectMgr->GetLocalPlayerId());
    } else if (state_ == kStateVisit) {
        hostPage_->Show(0);
        guestPage_->Show(1);
        m_pChkFocus->Show(1);
        if (Shown(g_pStallBuyDialog)) g_pStallBuyDialog->Show(0);
        const PlayerRecord* owner =
            g_pServerObjectMgr ? g_pServerObjectMgr->GetUnitRecord(static_cast<std::uint32_t>(ownerId_), 0u) : nullptr;
        // The owner's kStallOpen attribute serves as the style id for the caption. If the owner
        // has no record, the caption is left alone, which after a hide means empty.
        if (owner) ShowStyleCaption(owner->Attr(PlayerRecord::kStallOpen));
        // The box mirrors followed_ for this owner. If setting it raises Checked, OnFollow finds
        // box and list in agreement and changes nothing.
        m_pChkFocus->SetCheck(IsFollowed(ownerId_) ? 1 : 0);
        current_ = guestPage_;
    }
    CHUDDialog::Show(1);
}

void DlgStallHost::OnShow() {
    // Show has already chosen current_, so this fills the page that is about to be seen.
    RefreshCurrent();
    if (g_pDlgPackage && !g_pDlgPackage->IsVisible()) g_pDlgPackage->Show(1);
    if (g_pDlgPackage) g_pDlgPackage->PlaceBeside(this);
    EnterRule(kRule);
    CHUDDialog::OnShow();
}

void DlgStallHost::OnHide() {
    LeaveRule(kRule);
    // The windows that belong to an open stall are closed along with it, so none is left acting on
    // a stall that is no longer shown.
    if (Shown(g_pStallBuyDialog)) g_pStallBuyDialog->Show(0);
    if (Shown(g_pDlgStall_SetUniPrice)) g_pDlgStall_SetUniPrice->OnCancel();
    if (Shown(g_pDlgStallHost_Mode)) g_pDlgStallHost_Mode->OnCancel();
    if (hostPage_) hostPage_->Reset();
    if (guestPage_) guestPage_->Reset();
    if (g_pDlgPackage && g_pDlgPackage->IsVisible()) g_pDlgPackage->Show(0);
    SetCaption(std::wstring());
    // Undoes what SetRadios did for a visited stall: it may have disabled a radio whose list was
    // empty, and the next stall must start with both usable.
    radioMode_ = kModeBoth;
    if (m_pRadSale) m_pRadSale->Enable(1);
    if (m_pRadBuy) m_pRadBuy->Enable(1);
    if (CHUDDialog* box = confirmBox_) {
        // Cleared before the cancel, so nothing that runs during OnCancel can reach the box
        // through this member again.
        confirmBox_ = nullptr;
        box->OnCancel();
    }
    // Tells the server only if the stall was not already ended. Message handlers that end it set
    // kStateNone before hiding, so their hide sends nothing, while a hide started on this side
    // still gives the stall up.
    if (state_ != kStateNone) LeaveStall();
    CHUDDialog::OnHide();
}

void DlgStallHost::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        // Marks the key as taken, and the return keeps the base class from handling Escape a
        // second time without the question below.
        msg.handledBy = this;
        CloseByPlayer();
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgStallHost::OnClose(CHUDEventArgs*) {
    CloseByPlayer();
}

void DlgStallHost::CloseByPlayer() {
    if (state_ == kStateOpen) {
        // The window can be destroyed while the question is up. The token is a local copy, so it
        // can be tested afterwards without touching the object; once it has expired, no member may
        // be used.
        const std::weak_ptr<const char> alive = GetLifeToken();
        const bool agreed =
            HUDAskConsent(GetHUDString("IDS_MSG_STALLMSG_CLOSE_AFFIRM"), CHUDString(), kYesNo, {&confirmBox_, alive});
        if (alive.expired()) return;
        confirmBox_ = nullptr;
        // Anything but a yes leaves the stall open and the window showing.
        if (!agreed) return;
    }
    // The hide hook leaves once more while the state is unchanged: closing by the player leaves twice.
    LeaveStall();
    Show(0);
}

// Gives up the own stall in set-up or open state, or leaves the visited one by its owner id. In
// kStateNone nothing is sent. The state is not changed here; messages do that.
void DlgStallHost::LeaveStall() {
    if (state_ == kStateSetUp || state_ == kStateOpen)
        SendOperation(kOpGiveUp);
    else if (state_ == kStateVisit && g_pStallSpec)
        g_pStallSpec->LeaveStall(static_cast<std::uint32_t>(ownerId_), 0, 1);
}

// ---------------------------------------------------------------------------------------------------
// Requests

void DlgStallHost::SendOperation(std::uint32_t operation) {
    MessageWriterHolder message = NewGameMessage(6, kMsgOperation);
    if (!message) return;
    message->PutBits(operation, 32);
    SendToServer(message, 0);
}

void DlgStallHost::SendChangeStyle(std::int32_t styleId) {
    MessageWriterHolder message = NewGameMessage(6, kMsgChangeStyle);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(styleId), 32);
    SendToServer(message, 0);
}

void DlgStallHost::RequestStall() {
    // A stall cannot be requested while either of these two item windows is up; the player gets a
    // red rolling message and no request goes out.
    if (Shown(g_pDlgItemAlteration) || Shown(g_pDlgTrumpSynthesize)) {
        if (g_pDlgMiddlePrompt) g_pDlgMiddlePrompt->AddRollingMessage(GetHUDString("IDS_ERR_NO_STALL_UI"), kRollingRed);
        return;
    }
    if (IsActionBlocked(kStallAction, true)) return;
    // Hiding while the state is still kStateVisit makes OnHide leave the visited stall, so that
    // goes out before the request for the own one.
    if (IsVisible() && state_ == kStateVisit) Show(0);
    SendOperation(kOpRequest);
}

int DlgStallHost::GetFollowMark(const std::int32_t* ownerId) const {
    // The mark for a null or unfollowed owner shares its value, 2117, with kModeBoth; changing
    // that constant changes the head labels too.
    return ownerId && IsFollowed(*ownerId) ? kFollowedMark : kModeBoth;
}

bool DlgStallHost::IsFollowed(std::int32_t ownerId) const {
    return std::find(followed_.begin(), followed_.end(), ownerId) != followed_.end();
}

void DlgStallHost::PutItem(HUDSlot* slot, int targetIndex) {
    // Empty slots are dropped here, so a page is only handed a slot that holds an object.
    if (slot && slot->GetObject() && current_) current_->PutItem(slot, targetIndex);
}

void DlgStallHost::AskForItem(std::int32_t itemTemplateId) {
    if (current_) current_->AskForTemplate(itemTemplateId, 0);
}

void DlgStallHost::OnChatItemLink(std::int32_t itemTemplateId) {
    // Static, as the chat has no window at hand: it goes through the module-wide pointer and
    // ignores the link when the window is missing or hidden, or the template id is 0.
    if (itemTemplateId != 0 && g_pDlgStallHost && g_pDlgStallHost->IsVisible())
        g_pDlgStallHost->AskForItem(itemTemplateId);
}

// ---------------------------------------------------------------------------------------------------
// Lists, radios and the follow box

void DlgStallHost::RefreshCurrent() {
    if (current_) current_->RefreshAll();
}

void DlgStallHost::ShowStyleCaption(std::int32_t styleId) {
    const StallStyleTemplate* style = g_pDataTemplate ? g_pDataTemplate->GetStallStyleTemplate(styleId) : nullptr;
    // An unknown style id keeps the caption that is already there.
    if (style) SetCaption(style->name.c_str());
}

// Fits the radios to the goods of a visited stall. With three goods for sale and an empty buy
// list, only the sale radio is enabled, the mode is kModeSaleOnly and listKind_ becomes kSaleList.
// If both lists are empty, both radios are disabled, yet the mode is kModeBoth and the sale list
// stays selected.
void DlgStallHost::SetRadios() {
    if (!m_pRadSale || !m_pRadBuy || !g_pStallSpec) return;
    const bool sale = !g_pStallSpec->GetShownSaleList().empty();
    const bool buy = !g_pStallSpec->GetOwnGoodsList(CStallSpec::kBuyList).empty();
    m_pRadSale->Enable(sale ? 1 : 0);
    m_pRadBuy->Enable(buy ? 1 : 0);
    radioMode_ = sale && buy ? kModeBoth : sale ? kModeSaleOnly : buy ? kModeBuyOnly : kModeBoth;
    listKind_ = radioMode_ == kModeBuyOnly ? kBuyList : kSaleList;
    m_pRadSale->SetCheck(listKind_ == kSaleList ? 1 : 0);
    m_pRadBuy->SetCheck(listKind_ == kBuyList ? 1 : 0);
    // Redrawn directly, so the grid follows listKind_ even when neither check changed.
    if (guestPage_) guestPage_->RefreshGrid();
}

void DlgStallHost::OnRadSale(CHUDEventArgs*) {
    // Only the radio that is checked may choose the list; an event from one being unchecked is
    // ignored.
    if (!m_pRadSale || !m_pRadSale->GetCheck()) return;
    listKind_ = kSaleList;
    if (current_) current_->RefreshGrid();
}

void DlgStallHost::OnRadBuy(CHUDEventArgs*) {
    if (!m_pRadBuy || !m_pRadBuy->GetCheck()) return;
    listKind_ = kBuyList;
    if (current_) current_->RefreshGrid();
}

void DlgStallHost::OnFollow(CHUDEventArgs*) {
    if (!m_pChkFocus) return;
    // Compared with the list before changing it, so an owner is never entered twice and erase
    // always has a valid position.
    const bool followed = IsFollowed(ownerId_);
    if (m_pChkFocus->GetCheck() && !followed)
        followed_.push_back(ownerId_);
    else if (!m_pChkFocus->GetCheck() && followed)
        followed_.erase(std::find(followed_.begin(), followed_.end(), ownerId_));
}

// ---------------------------------------------------------------------------------------------------
// Messages

void DlgStallHost::OnState(std::uint32_t state) {
    // The message's numbers are not those of the State enum: 0 leads to kStateSetUp (1), 1 to
    // kStateOpen (2) and 3 to kStateNone (0). Other values change nothing.
    switch (state) {
        case 0:
            state_ = kStateSetUp;
            // A window that is already up only has its page refreshed; the totals, stall name and
            // tab choice below are prepared just for a fresh opening.
            if (IsVisible()) {
                RefreshCurrent();
                break;
            }
            if (hostPage_) {
                hostPage_->ResetTotals();
                hostPage_->ShowStallName();
                hostPage_->AnnounceStall();
            }
            if (m_pRadBuy) m_pRadBuy->SetCheck(0);
            if (m_pRadSale) m_pRadSale->SetCheck(1);
            listKind_ = kSaleList;
            // Comes last, since Show reads state_ and its show hook refreshes the page that was
            // prepared above.
            Show(1);
            break;
        case 1:
            state_ = kStateOpen;
            // An open stall stands still, so both walking and following another unit are ended at
            // this moment.
            PlayerMgr_Instance().StopMoving();
            if (PlayerMgr_Instance().GetFollowTarget() != 0) PlayerMgr_Instance().StopFollow();
            if (hostPage_) hostPage_->ResetTotals();
            RefreshCurrent();
            break;
        case 3:
            // Set before hiding, so that OnHide does not send a give-up for a stall the server has
            // already ended.
            state_ = kStateNone;
            Show(0);
            ownerId_ = 0;
            break;
        default:
            break;
    }
}

int DlgStallHost::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A refused login returns early, which keeps the state and the followed owners.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgStallHost")) return 1;
    const auto shownOwner = [] {
        return g_pStallSpec ? static_cast<std::int32_t>(static_cast<std::uint32_t>(g_pStallSpec->GetStallOwnerId())) : 0;
    };
    switch (messageId) {
        case kMsgStallShow:
            // Only a zero closes the window, and only if the message was not cut short; any other
            // value has no effect here.
            if (reader->TakeBits(32) == 0 && !RefuseCutMessage(*reader, messageId, "DlgStallHost")) {
                state_ = kStateNone;
                Show(0);
                if (g_pStallSpec) g_pStallSpec->ResetStall();
            }
            break;
        case kMsgOtherStallShow: {
            const bool shown = reader->TakeBits(32) != 0;
            // Two checks: the first covers this message's own payload, the second the data layer's
            // reading of the same message, on which the owner and lists below depend.
            if (RefuseCutMessage(*reader, messageId, "DlgStallHost") || RefuseCutIntake(messageId, "DlgStallHost"))
                break;
            if (shown) {
                // State, owner and radios are settled before Show, which needs the first two to
                // choose the guest page, the style caption and the follow mark.
                state_ = kStateVisit;
                ownerId_ = shownOwner();
                SetRadios();
                Show(1);
            } else {
                state_ = kStateNone;
                Show(0);
                if (g_pStallSpec) g_pStallSpec->ResetStall();
            }
            break;
        }
        case kMsgCurrentStyle:
            // A style list the data layer could not read whole left the stall as it was.
            if (RefuseCutIntake(messageId, "DlgStallHost")) break;
            RefreshCurrent();
            if (g_pStallSpec) ShowStyleCaption(g_pStallSpec->GetStallStyle());
            break;
        case kMsgState: {
            const std::uint32_t state = reader->TakeBits(32);
            if (!RefuseCutMessage(*reader, messageId, "DlgStallHost")) OnState(state);
            break;
        }
        case kMsgBuyPageDetail:
        case kMsgSalePageDetail:
            // A visited stall's list the data layer could not read whole names no stall to visit.
            if (RefuseCutIntake(messageId, "DlgStallHost")) break;
            // Prepares the visit without showing the window; kMsgOtherStallShow does that.
            state_ = kStateVisit;
            ownerId_ = shownOwner();
            SetRadios();
            break;
        case kMsgGridDetail: {
            const std::int32_t slot = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::int32_t kind = static_cast<std::int32_t>(reader->TakeBits(32));
            if (RefuseCutMessage(*reader, messageId, "DlgStallHost")) break;
            // While one list is empty, a changed slot may bring its first goods, so the radios are
            // worked out again. With goods in both lists this is skipped, which keeps the tab the
            // player chose.
            if (state_ == kStateVisit && g_pStallSpec &&
                (g_pStallSpec->GetShownSaleList().empty() || g_pStallSpec->GetOwnGoodsList(kBuyList).empty()))
                SetRadios();
            // Tested after SetRadios, which may have switched listKind_; a change in the list not
            // on view needs no redraw.
            if (kind == listKind_ && current_) current_->RefreshSlot(slot);
            break;
        }
        case kMsgBillboard: {
            const std::uint32_t local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
            // The billboard is drawn only on the guest page, so the message is passed over when
            // the shown stall is the player's own.
            if (static_cast<std::uint32_t>(ownerId_) != local && guestPage_) guestPage_->ShowBillboard();
            break;
        }
        case kMsgLogin:
            state_ = kStateNone;
            Show(0);
            // Followed owners last until the next login rather than the logout, so they stay
            // readable in between.
            followed_.clear();
            break;
        case kMsgLogout:
            // As with the other endings, the state goes first so the hide sends no leave request;
            // the stall data is reset after the pages have been.
            state_ = kStateNone;
            Show(0);
            if (g_pStallSpec) g_pStallSpec->ResetStall();
            break;
        default:
            break;
    }
    return 1;
}
