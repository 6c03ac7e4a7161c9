/*
 * Runs the gang storage window: four pages, shown according to their radios, with the gang bank's
 * balance, remaining quota and money buttons beside them. The constructor subscribes the window to
 * its messages, and OnMessage answers them by redrawing the bank labels, updating the rights
 * button or showing and hiding the window. No bank figure is kept here: UpdateBalance and
 * UpdateQuota read g_pGangStorageDAO afresh, so they are right only once the data layer has taken
 * a message in. The deposit and withdraw handlers just send requests and leave the labels alone
 * until a message comes back.
 */
#include "GuiInterfaces/gang/DlgGangStorage.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/gang/DlgGangBankAuthority.h"
#include "GuiInterfaces/gang/PnlGangStorageBuy.h"
#include "GuiInterfaces/gang/PnlGangStorageLog.h"
#include "GuiInterfaces/gang/PnlGangStorage_.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "game/gang/GangStorageRequests.h"
#include "game/gang/GangStorageRules.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace msg = datalayer::msg;

DlgGangStorage* g_pDlgGangStorage = nullptr;

namespace {

constexpr const char* kDlgGangStorageFile = "DlgGangStorage";
// The constructor subscribes and the destructor unsubscribes by this one list, so an id added here
// is released as well. It also needs a case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kDlgGangStorageMessages[] = {DlgGangStorage::kMsgShow,   msg::kGangStorHeaderNotify, msg::kGangStorBankAuth,
                                       msg::kGangRightsNotify,     msg::kGangStorDepositMoney, msg::kGangStorWithdrawMoney,
                                       msg::kGangStorQuotaNotify,  msg::kPlayerLogout,         msg::kGangLeave,
                                       msg::kGuildStoreMoneyQuota};
constexpr int kMoneyBoxFlags = 0x20; // the focus starts in the third field, its text selected
// Both bank handlers send a request on this answer alone; any other answer of the money box ends
// them.
constexpr int kAnswerOk = 1;

// The caller passes its own line, so the console text points at the panel that failed and not at
// this helper.
void LogMissingPanel(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgGangStorageFile, line).c_str());
}

} // namespace

DlgGangStorage::DlgGangStorage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangStorage = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    for (std::uint32_t id : kDlgGangStorageMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangStorage::OnMessage));
}

DlgGangStorage::~DlgGangStorage() {
    // The handlers were made with this pointer, so they have to be gone before the object is.
    for (std::uint32_t id : kDlgGangStorageMessages) DataLayer_Instance().Unsubscribe(id, this);
    // If another dialog was constructed before this one is destroyed, the pointer already names
    // the newer one and has to stay.
    if (g_pDlgGangStorage == this) g_pDlgGangStorage = nullptr;
}

// Only a missing log page makes creation fail. The storage and purchase pages may be null
// afterwards, which is why the code that uses them tests them first.
int DlgGangStorage::OnCreate() {
    storage_ = CreatePanelFromLayout<PnlGangStorage_>("DlgGangStorage_Stor.xml", this);
    buy_ = CreatePanelFromLayout<PnlGangStorageBuy>("DlgGangStorage_Buy.xml", this);
    itemLog_ = CreatePanelFromLayout<PnlGangStorageLog>("DlgGangStorage_Note.xml", this);
    if (!itemLog_) {
        LogMissingPanel("m_pPnlItemLog", __LINE__);
        return 0;
    }
    // Both logs are the same class built from the same layout; the kind set here is what tells
    // them apart.
    itemLog_->SetLogKind(PnlGangStorageLog::kItemLog);
    coinLog_ = CreatePanelFromLayout<PnlGangStorageLog>("DlgGangStorage_Note.xml", this);
    if (!coinLog_) {
        LogMissingPanel("m_pPnlCoinLog", __LINE__);
        return 0;
    }
    coinLog_->SetLogKind(PnlGangStorageLog::kMoneyLog);
    return 1;
}

int DlgGangStorage::OnInitDialog() {
    // The bindings have to come before the event hookups below, which use the radios and buttons
    // through these pointers.
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadStorage, "DlgGangStorage_Rad", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadBuy, "DlgGangStorage_Rad1", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadItemLog, "DlgGangStorage_Rad2", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadCoinLog, "DlgGangStorage_Rad3", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnAuthority, "DlgGangStorage_BtnRight", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDeposit, "DlgGangStorage_BtnDeposit", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnWithdraw, "DlgGangStorage_BtnTake", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTitleBank, "DlgGangStorage_LblTitleBank", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicMoneyType, "DlgGangStorage_PicMoneyType", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblCurrency, "DlgGangStorageBank_LblMoney", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblQuantum, "DlgGangStorageBank_LblQuantum", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGangStorage_BtnHelp", kDlgGangStorageFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGangStorage_BtnClose", kDlgGangStorageFile);
    // One handler serves all four radios. It need not know which one fired, because it works out
    // every page from the check states.
    for (CHUDRadioButton* radio : {m_ui.m_pRadStorage, m_ui.m_pRadBuy, m_ui.m_pRadItemLog, m_ui.m_pRadCoinLog})
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGangStorage::OnRadio);
    m_ui.m_pBtnAuthority->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorage::OnBtnAuthority);
    m_ui.m_pBtnDeposit->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorage::OnDeposit);
    m_ui.m_pBtnWithdraw->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorage::OnWithdraw);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorage::OnClose);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    // Both labels start as a formatted zero, until a message leads to UpdateBalance or
    // UpdateQuota.
    SetBalanceText(0);
    SetQuotaAmountText(0);
    return 1;
}

// Pages count from 0 in the order storage, purchase, item log, money log. Any other number gives
// null, so a caller with an unchecked index has to test the result.
CHUDRadioButton* DlgGangStorage::GetRadio(int page) const {
    switch (page) {
        case 0: return m_ui.m_pRadStorage;
        case 1: return m_ui.m_pRadBuy;
        case 2: return m_ui.m_pRadItemLog;
        case 3: return m_ui.m_pRadCoinLog;
        default: return nullptr;
    }
}

bool DlgGangStorage::IsStoragePageShown() const {
    // OnHide leaves the pages as they are, so the window is asked as well as the page.
    return IsVisible() && storage_ && storage_->IsVisible();
}

// Sets each page from its own radio and remembers nothing, so it can be called at any time and
// repeated. With only the item log radio checked, itemLog_ gets Show(1) and the other three
// Show(0). A page that was not made is skipped, and a page without a radio is hidden.
void DlgGangStorage::ShowPagesByRadios() {
    const std::pair<CHUDPanel*, CHUDRadioButton*> pages[] = {
        {storage_, m_ui.m_pRadStorage}, {buy_, m_ui.m_pRadBuy}, {itemLog_, m_ui.m_pRadItemLog},
        {coinLog_, m_ui.m_pRadCoinLog}};
    for (const auto& [page, radio] : pages)
        if (page) page->Show(radio && radio->GetCheck() ? 1 : 0);
}

void DlgGangStorage::OnRadio(CHUDEventArgs*) {
    ShowPagesByRadios();
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void DlgGangStorage::OnShow() {
    CHUDDialog::OnShow();
    // Paired with LeaveRule in OnHide, so the rule is held from showing to hiding.
    EnterRule(kRule);
    const PlayerRecord* player = GangStorageLocalPlayer();
    // The level in the caption belongs to the storage building of the player's own gang. Without
    // the gang data, the player or the building, the caption shows level 0.
    const GangBuilding* building =
        g_pGangSpec && player ? g_pGangSpec->GetGangBuilding(player->AttrU(PlayerRecord::kGangId), kStorageBuilding)
                              : nullptr;
    SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGE"), building ? building->level : 0));
    // The right may have changed since the last showing. The kGangRightsNotify case applies the
    // same test while the window is open, so the two must stay alike.
    if (m_ui.m_pBtnAuthority) m_ui.m_pBtnAuthority->Enable(HasGangRight1() ? 1 : 0);
    // Each opening starts on the storage page. The pages are then set directly, so they are right
    // whether or not SetCheck raises the Checked event.
    if (m_ui.m_pRadStorage) m_ui.m_pRadStorage->SetCheck(1);
    ShowPagesByRadios();
    if (storage_) storage_->SelectFirstPage();
}

void DlgGangStorage::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(kRule);
    // Escape, the close button, logout, leaving the gang and the show message all close the window
    // through Show(0), so the closing is reported here once and not in each of them.
    RequestGuiControl(kGuiControlClosed, kGuiControl);
}

void DlgGangStorage::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        // Marks the key as used by this window.
        msg.handledBy = this;
        return;
    }
    // Other keys go straight to CHUDContainer, past any key handling of CHUDDialog itself.
    CHUDContainer::OnKeyDown(msg);
}

void DlgGangStorage::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonUp(msg);
    HUD_POSITION local;
    CHUDWindow* under = WindowFromPoint(msg.point, local);
    // Over a slot the selection stays as it is; a right click anywhere else in the window drops
    // both the slot and the area selection.
    if (under && under->GetTypeID() == HUDSlot::kTypeId) return;
    if (storage_) {
        storage_->ClearSlotSelection();
        storage_->SetAreaSelection(-1);
    }
}

void DlgGangStorage::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgGangStorage::OnBtnAuthority(CHUDEventArgs*) {
    // The bank rights are edited in a dialog of their own; while it does not exist the click does
    // nothing.
    if (g_pDlgGangBankAuthority) g_pDlgGangBankAuthority->Show(1);
}

// ---------------------------------------------------------------------------------------------------
// The bank

void DlgGangStorage::SetBalanceText(std::uint32_t balance) {
    if (!m_ui.m_pLblCurrency) return;
    CHUDString text;
    FormatCurrencyText(text, kCurrencySilver, static_cast<std::int32_t>(balance), "IDS_DLG_GANGSTORAGEBANK_LBLMONEY");
    m_ui.m_pLblCurrency->SetCaption(text);
}

void DlgGangStorage::SetQuotaAmountText(std::int64_t amount) {
    if (!m_ui.m_pLblQuantum) return;
    CHUDString value;
    // Done in two steps: the amount becomes currency text first, and that text then fills the
    // placeholder of the localized caption.
    FormatCurrency(value, kCurrencySilver, amount, 0);
    m_ui.m_pLblQuantum->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_GANGSTORAGEBANK_LBLQUANTUM"), value));
}

void DlgGangStorage::UpdateBalance() {
    // Without the DAO the balance reads as zero.
    SetBalanceText(g_pGangStorageDAO ? g_pGangStorageDAO->GetBankBalance() : 0);
}

void DlgGangStorage::UpdateQuota() {
    const PlayerRecord* player = GangStorageLocalPlayer();
    const GangStorageRight* rights = g_pGangStorageDAO ? g_pGangStorageDAO->GetBankRights() : nullptr;
    // Until the player and the bank rights are known, the label keeps the text it has.
    if (!player || !rights || !m_ui.m_pLblQuantum) return;
    // The rights are an array with one entry per gang post, so the post number is the index.
    const GangStorageRight& right = rights[GangStoragePostOf(*player)];
    const std::int32_t quota = GangStorageQuotaFor(player->Attr(PlayerRecord::kGangDevotion), right);
    // The values -1 and 0 are codes and not amounts, so they are split off before the subtraction.
    // SendRows of the area rights dialog likewise uses -1 for a post that may not take out.
    // Without its own branch, a quota of 0 would be displayed as nothing left.
    if (quota == -1) {
        m_ui.m_pLblQuantum->SetCaption(GetHUDString("IDS_DLG_GANGSTORAGEBANK_LBLQUANTUM_LIMITED"));
    } else if (quota == 0) {
        m_ui.m_pLblQuantum->SetCaption(GetHUDString("IDS_DLG_GANGSTORAGEBANK_LBLQUANTUM_INFINATE"));
    } else {
        // Nothing below zero was taken: a negative count from the server leaves the whole quota.
        const std::int64_t taken = std::max<std::int64_t>(0, g_pGangStorageDAO->GetMoneyTakenToday());
        // With a quota of 500 and 120 taken the label shows 380; with 700 taken it shows 0 and not
        // -200. The subtraction is done in 64 bits, so it cannot overflow.
        SetQuotaAmountText(std::max<std::int64_t>(0, std::int64_t{quota} - taken));
    }
}

void DlgGangStorage::OnDeposit(CHUDEventArgs*) {
    // Starts at zero, so a box that writes no amount leaves a value the check below can tell from
    // a typed one.
    std::int64_t amount = 0;
    const int answer = ShowMoneyInputBox(&amount, kMoneyBoxFlags,
                                         GetHUDString("IDS_DLG_GANGSTORAGE_BANK_INPUT_DEPOSIT_PROMPT"), CHUDString(),
                                         nullptr);
    // Cancelling sends nothing and shows no prompt.
    if (answer != kAnswerOk) return;
    // Nothing typed asks for an amount; an amount the request's 32-bit field cannot carry says so.
    if (!SendGangStorageMoney(GangStorageOp::kDepositMoney, amount))
        PromptService_Instance().ShowPromptByKey(amount > 0 ? "IDS_DLG_GANGSTORAGE_BANK_AMOUNT_TOO_LARGE"
                                                            : "IDS_DLG_GANGSTORAGE_BANK_REQUIRE_INPUT_PROMPT");
}

void DlgGangStorage::OnWithdraw(CHUDEventArgs*) {
    std::int64_t amount = 0;
    const int answer = ShowMoneyInputBox(&amount, kMoneyBoxFlags,
                                         GetHUDString("IDS_DLG_GANGSTORAGE_BANK_INPUT_WITHDRAW_PROMPT"), CHUDString(),
                                         nullptr);
    // The balance label follows when kGangStorWithdrawMoney arrives and OnMessage calls
    // UpdateBalance.
    if (answer == kAnswerOk) SendGangStorageMoney(GangStorageOp::kWithdrawMoney, amount);
}

// ---------------------------------------------------------------------------------------------------
// Game messages

int DlgGangStorage::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Returns 1 for each id it knows, even when the message is refused or has no reader, and 0 for
    // the rest.
    switch (messageId) {
        case msg::kPlayerLogout:
        case msg::kGangLeave:
            Show(0);
            return 1;
        case msg::kGangStorHeaderNotify:
            // The figures come from the DAO and not from the reader, so when the data layer's own
            // reading was cut short the labels keep their old values.
            if (RefuseCutIntake(messageId, "DlgGangStorage")) return 1;
            UpdateBalance();
            UpdateQuota();
            return 1;
        case msg::kGangStorQuotaNotify:
        case msg::kGuildStoreMoneyQuota:
            UpdateQuota();
            return 1;
        case msg::kGangStorBankAuth: {
            if (!reader) return 1;
            // An overrun shows only after the read, so the result is taken first and used only
            // once both checks below have passed.
            const bool taken = reader->TakeBits(8) == 1;
            if (RefuseCutMessage(*reader, messageId, "DlgGangStorage") || RefuseCutIntake(messageId, "DlgGangStorage"))
                return 1;
            if (taken) UpdateQuota();
            return 1;
        }
        case msg::kGangStorDepositMoney:
        case msg::kGangStorWithdrawMoney:
            UpdateBalance();
            return 1;
        case kMsgShow: {
            if (!reader) return 1;
            const std::uint32_t show = reader->TakeBits(32);
            // A message too short for the flag is dropped; otherwise the window would open or
            // close on a value that was never sent.
            if (reader->Overrun()) return 1;
            Show(show ? 1 : 0);
            return 1;
        }
        case msg::kGangRightsNotify:
            UpdateQuota();
            // The right can be gained or lost while the window is open.
            if (m_ui.m_pBtnAuthority) m_ui.m_pBtnAuthority->Enable(HasGangRight1() ? 1 : 0);
            return 1;
        default: return 0;
    }
}
