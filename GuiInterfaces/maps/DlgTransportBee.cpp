/*
 * Lists the player's teleport records, one row per place, and sends the server requests to use
 * them, buy further places and report the dialog closed. OnMessage drives it: login builds the
 * rows, logout removes them, and the messages between refresh rows, count and button or open and
 * close the dialog. One question box and one error box at most are held at a time, and hiding the
 * dialog closes both. The memory-item question runs apart from the dialog, through a static
 * receiver that Init subscribes.
 */
#include "GuiInterfaces/maps/DlgTransportBee.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/items/OpenSlotRequest.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/activities/DlgQuiz.h"
#include "GuiInterfaces/maps/PnlTransportBeeItem.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDAOBee.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TeleportRecord.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgTransportBee* g_pDlgTransportBee = nullptr;

namespace {

// Constructor and destructor both walk this list, so a message added here is subscribed and
// unsubscribed alike.
constexpr std::uint32_t kDlgTransportBeeMessages[] = {DlgTransportBee::kMsgRecordList,
                                       DlgTransportBee::kMsgOperationResponse,
                                       DlgTransportBee::kMsgItemUpdate,
                                       kMsgLogin,
                                       kMsgLogout,
                                       kMsgEnterWorld,
                                       kMsgItemContainerUpdate};
constexpr const char* kItemLayout = "DlgTransport_Item.xml";
// Limits for the fields FindRecordWindow reads; longer text is cut to them, not refused.
constexpr std::size_t kNumberChars = 31;
constexpr std::size_t kControlChars = 127;

bool g_started = false;

// The memory-item prompt's receiver of message 251, alive for the whole run.
class MemoryItemPrompt {
public:
    // A subscription takes an object and a member function. The work is done in a static method,
    // so the question can be answered while no dialog exists.
    int OnMessage(std::uint32_t, engine::MessageReader* reader) {
        return DlgTransportBee::OnMemoryItemAsk(reader) ? 1 : 0;
    }
};

// A decimal integer from at most 31 characters of the field; false when they are not one.
bool ParseNumber(const std::string& field, long& out) {
    const std::string digits = field.substr(0, kNumberChars);
    if (digits.empty()) return false;
    char* end = nullptr;
    out = std::strtol(digits.c_str(), &end, 10);
    // The whole field has to be used up: "12" passes, "12a" stops at the letter and fails. strtol
    // skips leading blanks, and a number too large for long comes out as the nearest limit and
    // still passes.
    return end && *end == '\0' && end != digits.c_str();
}

} // namespace

DlgTransportBee::DlgTransportBee() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTransportBee = this;
    for (std::uint32_t id : kDlgTransportBeeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTransportBee::OnMessage));
}

// The global is cleared only while it names this object, so a later instance is not lost.
DlgTransportBee::~DlgTransportBee() {
    for (std::uint32_t id : kDlgTransportBeeMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgTransportBee == this) g_pDlgTransportBee = nullptr;
}

int DlgTransportBee::Init() {
    // Static, because the bus keeps calling it after Init has returned, and because its address
    // has to be the same in each Init for the unsubscribe to find it.
    static MemoryItemPrompt prompt;
    // Once per bus: a start-up after a shut-down subscribes anew.
    DataLayer_Instance().Unsubscribe(kMsgMemoryItemAsk, &prompt);
    DataLayer_Instance().Subscribe(kMsgMemoryItemAsk, NewDataLayerMessageHandler(&prompt, &MemoryItemPrompt::OnMessage));
    g_started = true;
    return 1;
}

bool DlgTransportBee::IsStarted() {
    return g_started;
}

// Each control is required. The events are bound only after the last one is found, so a return of
// 0 leaves no handler on a half-filled set of controls.
int DlgTransportBee::OnInitDialog() {
    constexpr const char* kFile = "GuiInterfaces/DlgTransportBee";
    m_ui.m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgTransport_BtnHelp", "m_ui.m_pBtnHelp", kFile, __LINE__);
    if (!m_ui.m_pBtnHelp) return 0;
    m_ui.m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgTransport_BtnClose", "m_ui.m_pBtnClose", kFile, __LINE__);
    if (!m_ui.m_pBtnClose) return 0;
    m_ui.m_pFrm = BindDialogControl<CHUDWindow>(this, "DlgTransport_Frm", "m_ui.m_pFrm", kFile, __LINE__);
    if (!m_ui.m_pFrm) return 0;
    m_ui.m_pFrmListBG = BindDialogControl<CHUDWindow>(this, "DlgTransport_FrmListBG", "m_ui.m_pFrmListBG", kFile, __LINE__);
    if (!m_ui.m_pFrmListBG) return 0;
    m_ui.m_pLblCount = BindDialogControl<CHUDLabel>(this, "DlgTransport_LblCount", "m_ui.m_pLblCount", kFile, __LINE__);
    if (!m_ui.m_pLblCount) return 0;
    m_ui.m_pLstv = BindDialogControl<CHUDListView>(this, "DlgTransport_Lstv", "m_ui.m_pLstv", kFile, __LINE__);
    if (!m_ui.m_pLstv) return 0;
    m_ui.m_pBtnCloseBottom =
        BindDialogControl<CHUDButton>(this, "DlgTransport_BtnCloseBottom", "m_ui.m_pBtnCloseBottom", kFile, __LINE__);
    if (!m_ui.m_pBtnCloseBottom) return 0;
    m_ui.m_pBtnAddGrid = BindDialogControl<CHUDButton>(this, "DlgTransport_BtnOpen", "m_ui.m_pBtnAddGrid", kFile, __LINE__);
    if (!m_ui.m_pBtnAddGrid) return 0;
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgTransportBee::OnClose);
    m_ui.m_pBtnCloseBottom->BindNativeEvent(this, HUDEvent::Click, &DlgTransportBee::OnClose);
    m_ui.m_pBtnAddGrid->BindNativeEvent(this, HUDEvent::Click, &DlgTransportBee::OnOpen);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgTransportBee::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A refused login counts as handled and builds no rows.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgTransportBee")) return 1;
    // The result 1 means that the message is one of this dialog's, even if its body was too short
    // to use; 0 is left for unknown ids.
    switch (messageId) {
        case kMsgLogin:
            Show(0);
            // BuildRows appends to the list, which logout has emptied.
            BuildRows();
            return 1;
        case kMsgLogout:
            Show(0);
            DeleteRows();
            return 1;
        case kMsgEnterWorld:
            Show(0);
            return 1;
        case kMsgItemContainerUpdate: {
            if (!reader) return 1;
            const std::int32_t container = static_cast<std::int32_t>(reader->TakeBits(32));
            // Updates of other containers pass by here; only the one for record places adds a row.
            if (reader->Overrun() || container != kOpenSlotContainer) return 1;
            const int extra = ExtraRecords();
            // The index of the newest place. With 3 extra places there are kBaseRecords + 3 in
            // all, and the last has index kBaseRecords + 2. A count of 0 gives kBaseRecords, the
            // same as a count of 1: the first place after the base ones.
            AddRow(extra == 0 ? kBaseRecords : kBaseRecords - 1 + extra);
            RefreshRows();
            UpdateOpenButton();
            return 1;
        }
        case kMsgRecordList:
            RefreshRows();
            return 1;
        case kMsgOperationResponse: {
            if (!reader) return 1;
            const std::uint32_t operation = reader->TakeBits(16);
            const std::uint32_t result = reader->TakeBits(32);
            // The third value is not used, but reading it lets the overrun test cover the whole
            // message.
            reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            // An error text belongs to a pair of operation and result: 0 with 2, and 2 with 3.
            // Operations 4 and 5 open and close the dialog whatever the result; other pairs change
            // nothing.
            if (operation == 0 && result == 2)
                ShowError("IDS_DLG_TRANSPORT_RECORD_MAP_FORBID");
            else if (operation == 2 && result == 3)
                ShowError("IDS_DLG_TRANSPORT_RECORD_CONTENT_FILTRATE");
            else if (operation == 4) {
                // While the quiz dialog is up, the request to open is dropped, not kept for later.
                if (!(g_pDlgQuiz && g_pDlgQuiz->IsVisible())) Show(1);
            } else if (operation == 5)
                Show(0);
            return 1;
        }
        case kMsgItemUpdate:
            UpdateCount();
            return 1;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Rows

int DlgTransportBee::ExtraRecords() {
    // Without a local player the count is 0, which leaves just the base places.
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const std::int32_t extra = player ? player->Attr(kExtraRecordsAttribute) : 0;
    // The server's count is clamped to the places the dialog can hold.
    return extra < 0 ? 0 : extra > kMaxExtraRecords ? kMaxExtraRecords : extra;
}

// Null without a list or when the layout cannot be made. The record index is kept both in the
// panel and as the row's data, and the row starts empty until RefreshRows fills it.
PnlTransportBeeItem* DlgTransportBee::AddRow(std::int32_t recordIndex) {
    if (!m_ui.m_pLstv) return nullptr;
    auto* panel = CreatePanelFromLayout<PnlTransportBeeItem>(kItemLayout, m_ui.m_pLstv->GetLVWindow());
    if (!panel) return nullptr;
    panel->SetRecordIndex(recordIndex);
    panel->SetEmpty();
    m_ui.m_pLstv->InsertRow(m_ui.m_pLstv->GetRowCount(), 0, panel, 0, recordIndex);
    return panel;
}

void DlgTransportBee::BuildRows() {
    const int count = kBaseRecords + ExtraRecords();
    for (int i = 0; i < count; ++i)
        if (!AddRow(i)) break;
    UpdateOpenButton();
}

void DlgTransportBee::DeleteRows() {
    if (!m_ui.m_pLstv) return;
    // The panels are emptied while the list still has them; after the deletion GetRow could no
    // longer reach them.
    for (int row = 0; row < GetRowCount(); ++row)
        if (PnlTransportBeeItem* panel = GetRow(row)) panel->SetEmpty();
    m_ui.m_pLstv->DeleteAllRows(true);
}

void DlgTransportBee::RefreshRows() {
    for (int row = 0; row < GetRowCount(); ++row)
        if (PnlTransportBeeItem* panel = GetRow(row)) panel->Refresh();
}

int DlgTransportBee::GetRowCount() const {
    return m_ui.m_pLstv ? m_ui.m_pLstv->GetRowCount() : 0;
}

// Null without a list or a cell, or when the cell holds another kind of control, so callers test
// each row.
PnlTransportBeeItem* DlgTransportBee::GetRow(int row) const {
    CHUDListViewItem* cell = m_ui.m_pLstv ? m_ui.m_pLstv->GetCell(row, 0) : nullptr;
    return cell ? dynamic_cast<PnlTransportBeeItem*>(cell->GetControl()) : nullptr;
}

// At the maximum no further place can be bought, and the button goes grey. Called after each
// change of the rows that can follow from a purchase or a login.
void DlgTransportBee::UpdateOpenButton() {
    if (m_ui.m_pBtnAddGrid) m_ui.m_pBtnAddGrid->Enable(ExtraRecords() < kMaxExtraRecords ? 1 : 0);
}

void DlgTransportBee::UpdateCount() {
    const ItemInstanceRecord* item = FindTeleportItem();
    if (!item || !m_ui.m_pLblCount) return;
    m_ui.m_pLblCount->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_TRANSPORT_LBLCOUNT"), item->availableValue));
}

const ItemInstanceRecord* DlgTransportBee::FindTeleportItem() {
    return g_pItemDAO ? g_pItemDAO->FindItemByKind(CItemDAO::kBag, kTeleportItemKind) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Buttons and boxes

void DlgTransportBee::OnOpen(CHUDEventArgs*) {
    // The number of places already bought is also the number of the next one, counted from 0: with
    // 2 bought, place 2 is priced here and requested below.
    const int extra = ExtraRecords();
    const SlotOpenCost2* cost = g_pDataTemplate ? g_pDataTemplate->GetOpenSlotCost(kOpenSlotContainer, extra) : nullptr;
    // A place without a cost entry cannot be bought. A cost of 0 is bought without a question.
    if (!cost) return;
    if (cost->cost != 0) {
        // Taken before the question, since the dialog itself may be destroyed while the box is
        // open. Below, this token is tested first, before anything reads a member.
        const std::weak_ptr<const char> alive = GetLifeToken();
        if (!ConfirmOpenSlot(*cost)) return;
        // The question ran frames: a place bought meanwhile, or a logout (which takes the rows away), makes
        // it another place than the one whose cost was asked about.
        if (alive.expired() || ExtraRecords() != extra || GetRowCount() == 0) {
            platform::LogLine("teleport records: the places changed while the player was asked; not bought");
            return;
        }
    }
    SendOpenSlotRequest(kOpenSlotContainer, extra);
}

// The body is the operation in 16 bits and the record index in 32; the receiving side depends on
// this order and these widths.
void DlgTransportBee::SendOperation(std::uint16_t operation, std::int32_t recordIndex) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgOperationRequest);
    if (!message) return;
    message->PutBits(operation, 16);
    message->PutBits(static_cast<std::uint32_t>(recordIndex), 32);
    SendToServer(message, 0);
}

// The action is stored first and runs from OnConfirmOk. With a box already open, that same box is
// returned and its OK runs the newest action.
TZorMessageBox* DlgTransportBee::AskConfirm(const CHUDString& text, std::function<void(TZorMessageBox*)> onOk) {
    confirmOk_ = std::move(onOk);
    if (confirmBox_) return confirmBox_;
    confirmBox_ = TZorMessageBox_Confirm(this, &DlgTransportBee::OnConfirmOk, nullptr, CHUDString(), text, nullptr);
    if (confirmBox_) confirmBox_->SetCloseCallback(this, &DlgTransportBee::OnConfirmClosed);
    return confirmBox_;
}

void DlgTransportBee::OnConfirmOk(TZorMessageBox* box) {
    // Moved out and cleared before it runs: an action that asks again through AskConfirm can store
    // its successor without having it wiped afterwards, and it does not destroy itself while
    // running.
    std::function<void(TZorMessageBox*)> action = std::move(confirmOk_);
    confirmOk_ = nullptr;
    if (action) action(box);
}

void DlgTransportBee::OnConfirmClosed(TZorMessageBox* box) {
    // A late close from an earlier box must not drop the present box and its action.
    if (box == confirmBox_) {
        confirmBox_ = nullptr;
        confirmOk_ = nullptr;
    }
}

// Works as the OK action of a question box that carries the record index as a property; a box
// without it does nothing.
void DlgTransportBee::Teleport(TZorMessageBox* box) {
    std::int32_t index = 0;
    if (!box || !box->GetPropDynamic().GetInt(kRecordIdProperty, index)) return;
    // Looked up now, not when the question was asked, since the item may have moved or been used
    // up while the box was open.
    const int slot = g_pItemDAO ? g_pItemDAO->FindSlotByKind(CItemDAO::kBag, kTeleportItemKind) : -1;
    if (slot < 0) return;
    // The player is stopped before the request to use the item goes out.
    PlayerMgr_Instance().StopMoving();
    RequestUseItem(CItemDAO::kBag, slot, 0, index);
}

void DlgTransportBee::ShowError(const char* textKey) {
    const CHUDString caption = GetHUDString("IDS_ERROR");
    const CHUDString text = GetHUDString(textKey);
    // A second error replaces the text of the open box, so boxes do not pile up.
    if (errorBox_) {
        errorBox_->SetCaption(caption);
        errorBox_->SetText(text);
        return;
    }
    errorBox_ = TZorMessageBox_Ok(this, nullptr, caption, text, nullptr, true);
    if (errorBox_) errorBox_->SetCloseCallback(this, &DlgTransportBee::OnErrorClosed);
}

void DlgTransportBee::OnErrorClosed(TZorMessageBox* box) {
    if (box == errorBox_) errorBox_ = nullptr;
}

void DlgTransportBee::CloseBoxes() {
    for (HUDWindowRef<TZorMessageBox>* box : {&errorBox_, &confirmBox_}) {
        if (!*box) continue;
        (*box)->Close();
        (*box)->SetDeleteLater(1);
        *box = nullptr;
    }
    // The stored action goes with its box, so no later box can run it.
    confirmOk_ = nullptr;
}

void DlgTransportBee::OnShow() {
    CHUDDialog::OnShow();
    // Entered for as long as the dialog is shown; OnHide leaves the same rule, and the two have to
    // stay paired.
    EnterRule(kRule);
}

void DlgTransportBee::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(kRule);
    // Sent from here and not from OnClose, so that a close button and a Show(0) from OnMessage
    // both report to the server.
    SendOperation(kOpClosed, 0);
    CloseBoxes();
}

void DlgTransportBee::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgTransportBee::OnClose(CHUDEventArgs*) {
    Show(0);
}

// ---------------------------------------------------------------------------------------------------
// The guide's lookup

CHUDWindow* DlgTransportBee::FindRecordWindow(const char* text) const {
    // Whatever stands before the first '&' is the label's own prefix and is not read.
    const char* first = text ? std::strchr(text, '&') : nullptr;
    if (!first || !IsVisible()) return nullptr;
    // After the first '&' the text is split at each further one: "row&12&340&-57&Btn" gives 12,
    // 340, -57 and Btn, read as map, x, z and control name. With a fifth field the name is ignored
    // and the row itself is the result.
    std::vector<std::string> fields;
    std::string rest(first + 1);
    for (;;) {
        const std::size_t amp = rest.find('&');
        fields.push_back(rest.substr(0, amp));
        if (amp == std::string::npos) break;
        rest = rest.substr(amp + 1);
    }
    if (fields.size() < 3) return nullptr;
    long mapId = 0;
    long x = 0;
    long z = 0;
    if (!ParseNumber(fields[0], mapId) || !ParseNumber(fields[1], x) || !ParseNumber(fields[2], z)) return nullptr;
    // A control name counts only as the last field.
    const std::string control = fields.size() == 4 ? fields[3].substr(0, kControlChars) : std::string();
    for (int row = 0; row < GetRowCount(); ++row) {
        PnlTransportBeeItem* panel = GetRow(row);
        const TeleportRecord* record = panel ? panel->GetRecord() : nullptr;
        if (!record || record->mapId != mapId) continue;
        // The cast cuts a fraction toward zero, so a record at 340.9 matches a field of 340, and
        // one at -57.6 matches -57.
        if (static_cast<long>(record->x) != x || static_cast<long>(record->z) != z) continue;
        if (!control.empty())
            if (CHUDWindow* child = panel->FindChildByName(control)) return child;
        // The first matching row wins. It also stands in for a named control that the row does not
        // have.
        return panel;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The memory-item prompt

bool DlgTransportBee::OnMemoryItemAsk(engine::MessageReader* reader) {
    // The result is true on all paths, so the message counts as handled even when it is short or
    // asks something unknown.
    if (!reader) return true;
    const std::uint32_t question = reader->TakeBits(32);
    const std::int32_t slot = static_cast<std::int32_t>(reader->TakeBits(32));
    if (reader->Overrun()) return true;
    std::uint32_t answer = 0;
    if (question == 0) {
        const bool agreed = HUDAskConsent(GetHUDString("IDS_HAN_MEMORY_ITEM_RECORD"), CHUDString(),
                                          CHUDMessageBox::kOK | CHUDMessageBox::kCancel);
        // The four answers differ between the questions: 0 and 1 accept or decline the first, 2
        // and 3 the second. The number alone tells the server which question was answered.
        answer = agreed ? 0 : 1;
    } else if (question == 1) {
        // Needed for the wording only. With no item or no map the player is still asked, with an
        // empty name and 0, 0 as the place.
        const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, slot) : nullptr;
        CHUDString name;
        int x = 0;
        int z = 0;
        if (item) {
            // Reduces a long id to the template's: 2035007 leaves 35007 after the remainder, and
            // 35 after the division. An id of 1000 or less after the remainder, such as 998, is
            // used as it is.
            std::int32_t mapId = item->mapId % 1000000;
            if (mapId > 1000) mapId /= 1000;
            if (const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr) {
                name = platform::Utf8ToWide(map->displayName);
                x = static_cast<int>(item->posX);
                z = static_cast<int>(item->posZ);
            }
        }
        const bool agreed =
            HUDAskConsent(platform::FormatWide(GetHUDString("IDS_HAN_MEMORY_ITEM_TRANSFER"), name, x, z), CHUDString(),
                          CHUDMessageBox::kOK | CHUDMessageBox::kCancel);
        answer = agreed ? 2 : 3;
    } else {
        // An unknown question gets no reply.
        return true;
    }
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgMemoryItemResponse);
    if (!message) return true;
    message->PutBits(answer, 32);
    // The slot goes back as it was received, so the server can match the reply to its question.
    message->PutBits(static_cast<std::uint32_t>(slot), 32);
    SendToServer(message, 0);
    return true;
}
