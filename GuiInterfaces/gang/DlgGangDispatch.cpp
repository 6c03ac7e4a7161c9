/*
 * Lets the player pair an activity with a time slot and sends the pair as an order. Server
 * messages fill the two boxes, the template message also shows the dialog, and item numbers tie a
 * selection to its data: number n stands for element n - 1 of the slots or of entries_, while 0 is
 * the placeholder. Order turns both numbers back into a slot time and an activity id.
 * RequestReleaseList must have run before, because it stores the character id the order carries.
 * Net lag messages set a server clock, advanced in Update, against which a selected slot is
 * checked.
 */
#include "GuiInterfaces/gang/DlgGangDispatch.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/gang/DlgGangActivity.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GangActivityTemplate.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "services/text/FormatText.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

DlgGangDispatch* g_pDlgGangDispatch = nullptr;

namespace {

constexpr std::uint32_t kDlgGangDispatchMessages[] = {DlgGangDispatch::kMsgTimes, DlgGangDispatch::kMsgTemplates,
                                       DlgGangDispatch::kMsgLogout, DlgGangDispatch::kMsgNetLag};

template <class T>
T* Bind(CHUDWindow* owner, const char* name) {
    return BindDialogControl<T>(owner, name, nullptr, nullptr, 0);
}

// The static empty list gives callers a valid reference while there is no gang spec, so they need
// no null test.
const std::vector<std::uint32_t>& Slots() {
    static const std::vector<std::uint32_t> none;
    return g_pGangSpec ? g_pGangSpec->GetGangActivityTimes() : none;
}

// Item 0 is the placeholder in either box; the range checks in ShowDetails, CheckTime and Order
// treat its number as no choice.
void ResetBox(CHUDComboBox* box) {
    box->DeleteAllItems();
    box->InsertItem(GetHUDString("IDS_PNL_GANGACTIVITY_NULL"), 0);
}

// UTF-8 cut to at most `limit` bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte dropped. While it is a continuation byte (binary 10xxxxxx) the
    // cut would fall inside a character, so end moves back to the lead byte. With limit 63 and a
    // three-byte character at bytes 61 to 63, end goes 63, 62, 61 and 61 bytes remain.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

DlgGangDispatch::DlgGangDispatch() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangDispatch = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    for (std::uint32_t id : kDlgGangDispatchMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangDispatch::OnMessage));
}

DlgGangDispatch::~DlgGangDispatch() {
    for (std::uint32_t id : kDlgGangDispatchMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGangDispatch == this) g_pDlgGangDispatch = nullptr;
}

int DlgGangDispatch::OnInitDialog() {
    // The first control missing ends the setup with 0 and leaves the later members null;
    // FillTimes, FillActivities and ShowDetails test for that.
    if (!(m_ui.m_pCbxTime = Bind<CHUDComboBox>(this, "DlgGang_Dispatch_CbxTime"))) return 0;
    m_ui.m_pCbxTime->DeleteAllItems();
    m_ui.m_pCbxTime->InsertItem(CHUDString(), 0);
    m_ui.m_pCbxTime->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGangDispatch::OnTimeSelected);
    if (!(m_ui.m_pCbxName = Bind<CHUDComboBox>(this, "DlgGang_Dispatch_CbxName"))) return 0;
    m_ui.m_pCbxName->DeleteAllItems();
    m_ui.m_pCbxName->InsertItem(CHUDString(), 0);
    m_ui.m_pCbxName->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGangDispatch::OnActivitySelected);
    if (!(m_ui.m_pLblExpend = Bind<CHUDLabel>(this, "DlgGang_Dispatch_LblExpend"))) return 0;
    if (!(m_ui.m_pLblLevel = Bind<CHUDLabel>(this, "DlgGang_Dispatch_LblLevel"))) return 0;
    if (!(m_ui.m_pLblCount = Bind<CHUDLabel>(this, "DlgGang_Dispatch_LblCount"))) return 0;
    if (!(m_ui.m_pLbl3 = Bind<CHUDLabel>(this, "DlgGang_Dispatch_Lbl3"))) return 0;
    if (!(m_ui.m_pBtnCheck = Bind<CHUDButton>(this, "DlgGang_Dispatch_BtnCheck"))) return 0;
    m_ui.m_pBtnCheck->BindNativeEvent(this, HUDEvent::Click, &DlgGangDispatch::OnConfirm);
    if (!(m_ui.m_pBtnHelp = Bind<CHUDButton>(this, "DlgGang_Dispatch_BtnHelp"))) return 0;
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgGangDispatch::OnHelp);
    if (!(m_ui.m_pBtnClose = Bind<CHUDButton>(this, "DlgGang_Dispatch_BtnClose"))) return 0;
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangDispatch::OnClose);
    return 1;
}

void DlgGangDispatch::OnHide() {
    ClearDetails();
    CHUDDialog::OnHide();
}

void DlgGangDispatch::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    AdvanceEstimate(CHUDManager_Instance().GetTime());
}

// Adds at most one second per call, so after a time without updates the estimate catches up call
// by call. With baseTime_ 100.0 and serverTime_ 5000, a call at 100.1 sets elapsed_ to 1 and the
// estimate to 5001; the next step comes once now is past 101.0.
void DlgGangDispatch::AdvanceEstimate(float now) {
    if (now - baseTime_ > static_cast<float>(elapsed_)) {
        ++elapsed_;
        estimate_ = serverTime_ + elapsed_;
    }
}

int DlgGangDispatch::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgTimes:
        FillTimes();
        return 1;
    case kMsgTemplates:
        // When the intake is refused, the box keeps its entries and the dialog is not opened.
        if (RefuseCutIntake(messageId, "DlgGangDispatch")) return 1;
        FillActivities();
        Show(1);
        return 1;
    case kMsgLogout:
        Show(0);
        return 1;
    case kMsgNetLag: {
        if (!reader) return 1;
        // The first 32 bits are skipped. Both fields are read before the overrun check, so a cut
        // message leaves the clock as it was.
        reader->TakeBits(32);
        const std::uint32_t time = reader->TakeBits(32);
        if (reader->Overrun()) return 1;
        serverTime_ = time;
        estimate_ = time;
        // The count restarts with the new base, because AdvanceEstimate adds it to serverTime_; an
        // old count would put the estimate ahead.
        elapsed_ = 0;
        baseTime_ = CHUDManager_Instance().GetTime();
        return 1;
    }
    default:
        return 0;
    }
}

void DlgGangDispatch::RequestReleaseList() {
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetLocalPlayerRecord()) return;
    characterId_ = static_cast<std::int32_t>(g_pServerObjectMgr->GetLocalPlayerId());
    MessageWriterHolder message = NewGameMessage(6, kMsgReleaseList);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(characterId_), 32);
    SendToServer(message, 0);
}

void DlgGangDispatch::FillTimes() {
    CHUDComboBox* box = m_ui.m_pCbxTime;
    if (!box) return;
    ResetBox(box);
    const std::int64_t nowMs = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() : 0;
    // Server time comes in milliseconds, the slots are in seconds. Without a system info spec now
    // is 0 and no slot counts as past.
    const auto now = static_cast<std::uint32_t>(nowMs / 1000);
    const std::vector<std::uint32_t>& slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] < now) continue; // past slots keep their numbers but are not offered
        std::wstring text;
        // The number is the slot's place in the full list plus one, not its place in the box.
        // Slots 100, 200 and 300 at time 150 leave items 2 and 3, and number 2 leads back to
        // slots[1], 200.
        box->InsertItem(FormatDateHM(text, static_cast<std::int32_t>(slots[i])), static_cast<std::int32_t>(i + 1));
    }
    box->SelectItem(0);
}

void DlgGangDispatch::FillActivities() {
    CHUDComboBox* box = m_ui.m_pCbxName;
    if (!box) return;
    ResetBox(box);
    entries_.clear();
    if (g_pGangSpec) {
        std::int32_t number = 1;
        for (const GangActivityTemplate& t : g_pGangSpec->GetGangActivityTemplates()) {
            box->InsertItem(platform::Utf8ToWide(t.name), number++);
            entries_.push_back({t.activityId, CutUtf8(t.name, kNameBytes)});
        }
    }
    box->SelectItem(0);
}

void DlgGangDispatch::ClearDetails() {
    for (CHUDLabel* label : {m_ui.m_pLblExpend, m_ui.m_pLblLevel, m_ui.m_pLblCount})
        if (label) label->SetCaption(CHUDString());
}

void DlgGangDispatch::ShowDetails(std::int32_t number) {
    if (number <= 0 || static_cast<std::size_t>(number) > entries_.size()) {
        ClearDetails();
        return;
    }
    // The cost, levels and counts are not kept in entries_, so the template is found again by its
    // id in the gang spec's current list.
    const std::int32_t activityId = entries_[static_cast<std::size_t>(number - 1)].activityId;
    if (!g_pGangSpec) return;
    for (const GangActivityTemplate& t : g_pGangSpec->GetGangActivityTemplates()) {
        if (t.activityId != activityId) continue;
        CHUDString money;
        FormatCurrency(money, kCurrencySilver, t.cost, 0);
        std::wstring text;
        if (m_ui.m_pLblExpend) m_ui.m_pLblExpend->SetCaption(FormatTextW(text, L"%s", money));
        if (m_ui.m_pLblLevel)
            m_ui.m_pLblLevel->SetCaption(
                FormatTextW(text, GetHUDString("IDS_PNL_GANGACTIVITY_LEVEL"), t.levelLow, t.levelHigh));
        if (m_ui.m_pLblCount)
            m_ui.m_pLblCount->SetCaption(FormatTextW(text, GetHUDString("IDS_NUM_DIV_NUM"), t.countA, t.countB));
        return;
    }
}

void DlgGangDispatch::CheckTime(std::int32_t number) {
    const std::vector<std::uint32_t>& slots = Slots();
    if (number < 1 || static_cast<std::size_t>(number) > slots.size()) return;
    // Only reports: the selection stays as it is. The comparison uses the estimate from the net
    // lag messages, whereas FillTimes filters by the system info spec's time.
    if (slots[static_cast<std::size_t>(number - 1)] < estimate_)
        PromptService_Instance().ShowErrorMessage(kErrorPastSlot);
}

std::int32_t DlgGangDispatch::SelectedNumber(const CHUDComboBox* box) {
    const CHUDListItem* item = box ? box->GetSelectedItem() : nullptr;
    return item ? item->GetData() : 0;
}

void DlgGangDispatch::Order() {
    const std::vector<std::uint32_t>& slots = Slots();
    const std::int32_t slot = SelectedNumber(m_ui.m_pCbxTime);
    const std::int32_t entry = SelectedNumber(m_ui.m_pCbxName);
    // Either number out of range, the placeholder's 0 included, ends the order without a message
    // and leaves the dialog open.
    if (slot < 1 || static_cast<std::size_t>(slot) > slots.size()) return;
    if (entry < 1 || static_cast<std::size_t>(entry) > entries_.size()) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgOrder);
    if (!message) return;
    // The fields go out as character id, slot time and activity id, 32 bits each; the server gets
    // the slot's time, not its item number.
    message->PutBits(static_cast<std::uint32_t>(characterId_), 32);
    message->PutBits(slots[static_cast<std::size_t>(slot - 1)], 32);
    message->PutBits(static_cast<std::uint32_t>(entries_[static_cast<std::size_t>(entry - 1)].activityId), 32);
    SendToServer(message, 0);
    Show(0);
    if (g_pDlgGangActivity) g_pDlgGangActivity->Show(1);
}

void DlgGangDispatch::OnTimeSelected(CHUDEventArgs*) {
    CheckTime(SelectedNumber(m_ui.m_pCbxTime));
}

void DlgGangDispatch::OnActivitySelected(CHUDEventArgs*) {
    ShowDetails(SelectedNumber(m_ui.m_pCbxName));
}

void DlgGangDispatch::OnConfirm(CHUDEventArgs*) {
    Order();
}

void DlgGangDispatch::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(m_ui.m_pBtnHelp);
}

void DlgGangDispatch::OnClose(CHUDEventArgs*) {
    Show(0);
}
