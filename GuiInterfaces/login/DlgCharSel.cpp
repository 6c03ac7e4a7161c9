/*
 * Fills the character slots from the list the data layer holds and turns clicks, keys and server
 * messages into selection, deletion, creation and pick requests. RefreshCharList copies the
 * records into the controls and stores each character's id in its radio button, and that id is the
 * link by which SlotOf and OnSlotChecked later find the character. A refresh therefore has to come
 * before a SelectCharacter that should find a new record. Sending a pick sets picking_ and
 * disables the screen until EndPick, which the message handlers call. Pending deletions are
 * counted down by a repeating timer while the dialog is shown.
 */
#include "GuiInterfaces/login/DlgCharSel.h"

#include <cwctype>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgCharCreate.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "GuiInterfaces/login/DlgCharSelExit.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/common/EngineStringSet.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "game/login/ServerLines.h"
#include "GuiInterfaces/login/LoginTexts.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CCharListInfoSpec.h"
#include "datalayer/CLoginSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/MapTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/screens/UIProfileRepair.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/GuideOptions.h"
#include "GuiInterfaces/settings/DlgSystOpt.h"
#include "GuiInterfaces/settings/PanelSysOptGameOthers.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScriptServices.h"
#include "hudlib/HideAllLoginDialogs.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/PathResolver.h"
#include "services/text/TextConversion.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgCharSel* g_pDlgCharSel = nullptr;

namespace {

constexpr std::uint32_t kMsgPickInfoList = 89;        // INLMSG_CHAR_PICKINFOLIST
constexpr std::uint32_t kMsgChooseFailed = 91;        // INLMSG_CHAR_CHOOSE_FAILED
constexpr std::uint32_t kMsgPickApproved = 96;        // INLMSG_CHAR_PICKAPPROVED
constexpr std::uint32_t kMsgWorldEnterConfirm = 104;  // INLMSG_WORLD_ENTER_CONFIRM
constexpr std::uint32_t kMsgCreateSuccess = 125;      // INLMSG_CHARCREATE_SUCCESS
constexpr std::uint32_t kMsgCharDelete = 133;         // INLMSG_CHARCREATE_DELETE
constexpr std::uint32_t kMsgDeleteRejected = 139;     // INLMSG_CHARDELETE_REJECTED
constexpr std::uint32_t kMsgDeleteApproved = 140;     // INLMSG_CHARDELETE_APPROVED
constexpr std::uint32_t kMsgSelectOk = 142;           // INLMSG_CHARSELECT_OK
constexpr std::uint32_t kMsgChatOnWorldEnter = 294;   // INLMSG_CONNECT2CHAT_SVR_ON_WORLD_ENTER
// The constructor and the destructor both walk this array, so an id added here is subscribed and
// unsubscribed together. It also needs a case in OnMessage, which returns 0 for an id it does not
// know.
constexpr std::uint32_t kDlgCharSelMessages[] = {kMsgPlayerLogin,   kMsgPlayerLogout,    kMsgPickInfoList,  kMsgCreateSuccess,
                                       kMsgWorldEnterConfirm, kMsgDeleteRejected, kMsgDeleteApproved};
// These ids share OnWorldEnterRejected, which picks its text by the id alone and does not read the
// message body.
constexpr std::uint32_t kRejections[] = {100, 101, 102, 103};
// TickCountdowns takes one second off per call, so the period has to stay at 1000 ms for the
// count-downs to keep real time.
constexpr std::uint32_t kTickMs = 1000;
constexpr int kPendingColor = 10112;
constexpr int kDefaultColor = 10000;

// One message serves three callers: DeleteSelected passes the typed confirmation word, while
// RestoreSelected and a count-down that reaches zero pass an empty text. The id is written first
// in 32 bits and the text after it, and the receiver depends on that order. Nothing is sent when
// no message could be made.
void SendDelete(std::uint32_t characterId, const std::string& text) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgCharDelete);
    if (!message) return;
    EngineStringSet strings;
    message->PutBits(characterId, 32);
    strings.Put(message.Get(), text);
    SendToServer(message, 0);
}

void SendEmpty(std::uint32_t id) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (message) SendToServer(message, 0);
}

CHUDString FromUtf8(const std::string& text) {
    std::wstring wide;
    StringToWide(text, wide, true);
    return wide;
}

// The division brings the server time to whole seconds, the unit in which SetLastPosition compares
// it with a record's deletionEnd. Without the system info the result is 0, so an end that is not 0
// then counts as still to come.
std::uint32_t ServerSeconds() {
    return g_pSystemInfoSpec ? static_cast<std::uint32_t>(g_pSystemInfoSpec->GetServerTime() / 1000) : 0;
}

// The script service is optional: when no showPlayer function is installed, the call does nothing.
void ShowPlayer(int flag) {
    const HUDScriptServices& services = GetHUDScriptServices();
    if (services.showPlayer) services.showPlayer(flag);
}

} // namespace

// The remainder keeps the last six digits, and a value above 1000 then loses its last three. For
// example 12345678 gives 345678 and then 345, while 2000057 gives 57 and stays 57. A remainder of
// exactly 1000 is not divided.
CHUDString LastPositionMapName(std::int32_t position) {
    std::int32_t map = position % 1000000;
    if (map > 1000) map /= 1000;
    const MapTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(map) : nullptr;
    return t ? FromUtf8(t->displayName) : CHUDString();
}

// Returns 0 and sends nothing without a dialog or a selected character. The line id falls back to
// 0 when the line dialog does not exist. The controls are disabled right after the request, so the
// usual ways to ask for a second pick are closed until EndPick.
int SendSelCharPickImpl() {
    if (!g_pDlgCharSel || g_pDlgCharSel->GetSelectedCharacterId() == 0) return 0;
    SendPickCharacterRequest(g_pIntroAndThreadDlg ? g_pIntroAndThreadDlg->GetSelectedLineId() : 0,
                             g_pDlgCharSel->GetSelectedCharacterId());
    g_pDlgCharSel->HoldWhilePicking();
    return 1;
}

// The control pointers stay null until OnInitDialog has found the controls, yet messages are
// subscribed here already. That is why RefreshCharList, SlotOf and SelectCharacter test the
// pointers before using them.
DlgCharSel::DlgCharSel() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharSel = this;
    for (std::uint32_t id : kDlgCharSelMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgCharSel::OnMessage));
    DataLayer_Instance().Subscribe(kMsgChooseFailed, NewDataLayerMessageHandler(this, &DlgCharSel::OnPickFailed));
    for (std::uint32_t id : kRejections)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgCharSel::OnWorldEnterRejected));
    // The dialog owns this timer and the list only refers to it. It repeats because oneShot is
    // false, and it is started by OnShow and stopped by OnHide.
    timer_ = new IntervalTimer(MakeTimerCallback(this, &DlgCharSel::OnTimer), kTickMs);
    timer_->oneShot = false;
    IntervalTimerList::Instance().Add(timer_);
    SetVisibleFlag(0);
}

// The unsubscriptions mirror the constructor's, so no handler is left pointing at a destroyed
// dialog. The timer leaves the list before it is deleted, otherwise the list would keep a dangling
// pointer. The global is cleared only if it still names this object, which leaves a dialog created
// later in place.
DlgCharSel::~DlgCharSel() {
    for (std::uint32_t id : kDlgCharSelMessages) DataLayer_Instance().Unsubscribe(id, this);
    DataLayer_Instance().Unsubscribe(kMsgChooseFailed, this);
    for (std::uint32_t id : kRejections) DataLayer_Instance().Unsubscribe(id, this);
    IntervalTimerList::Instance().Remove(timer_);
    delete timer_;
    if (g_pDlgCharSel == this) g_pDlgCharSel = nullptr;
}

// Finds the controls and binds their events, and returns 0 at the first control that is missing.
// The slot controls are found by a base id plus the slot index, so slot 2 has its name at 30010
// and its radio button at 30035. The ids in the dialog's layout must therefore run without gaps.
int DlgCharSel::OnInitDialog() {
    for (int i = 0; i < kSlots; ++i) {
        names_[i] = dynamic_cast<CHUDLabel*>(FindWindowByID(kNameIdBase + i));
        levels_[i] = dynamic_cast<CHUDLabel*>(FindWindowByID(kLevelIdBase + i));
        pictures_[i] = dynamic_cast<CHUDPicture*>(FindWindowByID(kPictureIdBase + i));
        lastPos_[i] = dynamic_cast<CHUDLabel*>(FindWindowByID(kLastPosIdBase + i));
        radios_[i] = dynamic_cast<CHUDRadioButton*>(FindWindowByID(kRadioIdBase + i));
        // Only the first missing control of the slot is named, in the order of these tests. A
        // dynamic_cast also gives null for a control of the wrong type, so that case is reported
        // the same way.
        const char* missing = !names_[i]     ? "m_ui.m_pLblCharName[nIdx]"
                              : !levels_[i]  ? "m_ui.m_pLblLevel[nIdx]"
                              : !pictures_[i] ? "m_ui.m_pPicProfession[nIdx]"
                              : !lastPos_[i] ? "m_ui.m_pLblLastPos[nIdx]"
                              : !radios_[i]  ? "m_ui.m_pRadChars[nIdx]"
                                             : nullptr;
        if (missing) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", missing, __FILE__, __LINE__).c_str());
            return 0;
        }
        // The sprite marks a slot without a character: RefreshCharList shows it on empty slots and
        // hides it on filled ones.
        radios_[i]->SetSprite("hud\\Sprite\\CharCreate\\CreateNewChar.spr");
        radios_[i]->SetSpriteLoop(1);
        radios_[i]->ShowSprite(1);
        radios_[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgCharSel::OnSlotChecked);
        radios_[i]->BindNativeEvent(this, HUDEvent::DoubleClick, &DlgCharSel::OnSlotDoubleClick);
    }
    createButton_ = BindDialogControl<CHUDButton>(this, "DlgChar_Sel_BtnCreateChar", "m_ui.m_pBtnCreateChar",
                                                  __FILE__, __LINE__);
    if (!createButton_) return 0;
    createButton_->SetSprite("hud\\Sprite\\CharCreate\\BtnCreateChar.spr");
    createButton_->SetSpriteLoop(1);
    createButton_->BindNativeEvent(this, HUDEvent::Click, &DlgCharSel::OnCreateClick);
    deleteButton_ = BindDialogControl<CHUDButton>(this, "DlgChar_Sel_BtnDeleteChar", "m_ui.m_pBtnDeleteChar",
                                                  __FILE__, __LINE__);
    if (!deleteButton_) return 0;
    // This is only the starting state: SetupDeleteButton binds the click again for each selected
    // record, to deletion or to restoring.
    deleteButton_->BindNativeEvent(this, HUDEvent::Click, &DlgCharSel::OnDeleteClick);
    return 1;
}

void DlgCharSel::OnShow() {
    CHUDDialog::OnShow();
    // The character screen comes up as a whole: the login dialogs go, the preview controls, the lines
    // and the exit menu come with the selection.
    HideAllLoginDialogs(this);
    if (g_pDlgCharRotate) g_pDlgCharRotate->ShowForSelection();
    if (g_pIntroAndThreadDlg) g_pIntroAndThreadDlg->Show(1);
    if (g_pDlgCharSelExit) g_pDlgCharSelExit->ShowWithButtons();
    // The result of IsCharListReady is also used as the number of characters in RefreshCharList,
    // so 0 means there is nobody to preview and the player model is hidden.
    if (!g_pCharListInfoSpec || g_pCharListInfoSpec->IsCharListReady() == 0) ShowPlayer(0);
    if (timer_) timer_->Start(true);
}

void DlgCharSel::OnHide() {
    CHUDDialog::OnHide();
    // Dropping the count-downs means that no expiry is sent while the dialog is hidden.
    // RefreshCharList is what builds them again from the records.
    countdowns_.clear();
    if (timer_) timer_->Stop();
}

void DlgCharSel::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDDialog::OnKeyDown(msg);
    // Virtual key 13 is Enter. The base class sees the key first, and a key it has already handled
    // is left alone.
    if (msg.handledBy || msg.virtualKey != 13) return;
    CHUDButton* enter = g_pDlgCharRotate ? g_pDlgCharRotate->GetEnterWorldButton() : nullptr;
    // A disabled button lets the key pass unhandled, so Enter does not send a second pick while
    // HoldWhilePicking has the button disabled.
    if (!enter || !enter->IsEnable()) return;
    // Taken: the key goes no further (nor to the engine command bound to it).
    msg.handledBy = this;
    enter->Click();
}

// Works in two passes: every slot is first put back to empty, then the records fill the first
// ones, so nothing of a longer earlier list remains. All slots end up unchecked and selectedId_ is
// not touched, so a caller that wants a selection calls SelectCharacter afterwards.
void DlgCharSel::RefreshCharList() {
    refreshing_ = true;
    countdowns_.clear();
    int count = g_pCharListInfoSpec ? g_pCharListInfoSpec->IsCharListReady() : 0;
    // Records beyond the fifth are not shown. Without this limit the second pass would index past
    // the control arrays.
    if (count > kSlots) count = kSlots;
    for (int i = 0; i < kSlots; ++i) {
        if (!radios_[i]) continue;
        radios_[i]->Show(1);
        // Window data 0 marks the slot as empty, and OnSlotChecked takes a click on such a slot as
        // a wish to create a character.
        radios_[i]->SetWindowData(0);
        radios_[i]->SetCheck(0);
        radios_[i]->SetTipsText(nullptr, 1);
        radios_[i]->ShowSprite(1);
        names_[i]->Show(0);
        levels_[i]->Show(0);
        pictures_[i]->Show(0);
        lastPos_[i]->Show(0);
    }
    for (int i = 0; i < count; ++i) {
        const CharListEntry* record = g_pCharListInfoSpec->GetCharacter(i);
        if (!record || !radios_[i]) continue;
        // Record i goes into slot i, and SetupDeleteButton relies on this when it uses a slot
        // number as a list index. The id is stored as a signed value and cast back by its readers,
        // which keeps all 32 bits.
        radios_[i]->SetWindowData(static_cast<std::int32_t>(record->characterId));
        radios_[i]->ShowSprite(0);
        names_[i]->Show(1);
        levels_[i]->Show(1);
        pictures_[i]->Show(1);
        lastPos_[i]->Show(1);
        const CHUDString name = FromUtf8(record->name);
        names_[i]->SetCaption(name);
        levels_[i]->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_CHARSEL_LEVEL"), record->level));
        pictures_[i]->SetBGStyle(CHUDRes_Instance().GetBGStyle(GetProfessionPictureMiniId(record->profession)));
        SetLastPosition(i, *record);
        radios_[i]->SetTips(platform::FormatWide(GetHUDString("IDS_DLG_CHARSEL_RAD_TIPS_0"), name,
                                                 GetProfessionName(record->profession), record->level,
                                                 LastPositionMapName(record->lastPosition)),
                            1);
    }
    if (createButton_) {
        // With five slots, four characters still allow a new one and five disable the button. The
        // sprite on it appears only when the account has no character.
        createButton_->Enable(count <= kSlots - 1 ? 1 : 0);
        createButton_->ShowSprite(count == 0 ? 1 : 0);
    }
    refreshing_ = false;
}

// Shows either the time left until a pending deletion or the place where the character left the
// world. With an end 10000 seconds away the text gets 10000 / 3600 = 2 hours and 2800 / 60 = 46
// minutes, and the remaining seconds are dropped.
void DlgCharSel::SetLastPosition(int index, const CharListEntry& record) {
    CHUDString text;
    int color = kDefaultColor;
    if (record.deletionEnd != 0) {
        // An end already past shows 0 and is not counted down: nothing goes out for it by itself.
        const std::uint32_t now = ServerSeconds();
        // The comparison comes before the subtraction because both values are unsigned: an end of
        // 100 at time 130 would otherwise wrap round to 4294967266 instead of giving 0.
        const std::uint32_t remaining = record.deletionEnd > now ? record.deletionEnd - now : 0;
        countdowns_.push_back({record.characterId, remaining});
        text = platform::FormatWide(GetHUDString("IDS_DLG_CHAR_SEL_HM_FMT"), remaining / 3600, (remaining % 3600) / 60) +
               GetHUDString("IDS_DLGITEMPASSWORD_RESTORE_TIME");
        color = kPendingColor;
    } else {
        text = GetHUDString("IDS_DLG_CHARSEL_LASTLEAVEPOINT") + LastPositionMapName(record.lastPosition);
    }
    lastPos_[index]->SetColorStyle(CHUDRes_Instance().GetColorStyle(color));
    lastPos_[index]->SetCaption(text);
}

// Id 0 is refused because empty slots carry 0 as their window data and the first of them would
// match. Returns -1 when no slot holds the id.
int DlgCharSel::SlotOf(std::uint32_t characterId) const {
    for (int i = 0; i < kSlots; ++i)
        if (radios_[i] && characterId != 0 && static_cast<std::uint32_t>(radios_[i]->GetWindowData()) == characterId)
            return i;
    return -1;
}

// Does nothing without a list or when called again from within itself, which checking the radio
// button below could cause. Each completed call sends the selection to the server, even if the
// same character was selected before. The flag travels as a single bit: 0 after a creation, 1 from
// the other callers here.
void DlgCharSel::SelectCharacter(std::uint32_t characterId, int flag) {
    if (!g_pCharListInfoSpec || g_pCharListInfoSpec->IsCharListReady() == 0 || selecting_) return;
    selecting_ = true;
    int slot = SlotOf(characterId);
    // An unknown id, such as that of a deleted character or the 0 of a missing setting, is
    // replaced by the first record's id, and the slot is looked up again to match.
    if (slot < 0) {
        const CharListEntry* first = g_pCharListInfoSpec->GetCharacter(0);
        characterId = first ? first->characterId : 0;
        slot = SlotOf(characterId);
    }
    if (g_pCharListInfoSpec->HasCharacter(characterId)) {
        if (g_pDlgCharRotate) {
            // The turn is undone before the model is shown, so a new character does not appear at
            // the angle the previous one was left at.
            ResetPlayerRotationImpl();
            ShowPlayer(1);
        } else {
            ShowPlayer(0);
        }
    } else {
        ShowPlayer(1);
    }
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgSelectOk);
    if (message) {
        message->PutBits(characterId, 32);
        message->PutBits(flag ? 1u : 0u, 1);
        SendToServer(message, 0);
    }
    selectedId_ = characterId;
    if (slot >= 0 && radios_[slot]) radios_[slot]->SetCheck(1);
    if (deleteButton_) {
        deleteButton_->Enable(1);
        deleteButton_->Show(1);
    }
    SetupDeleteButton(slot);
    // While a pick is out the enter-world button stays as the pick left it.
    if (!picking_ && g_pDlgCharRotate && g_pDlgCharRotate->GetEnterWorldButton())
        g_pDlgCharRotate->GetEnterWorldButton()->Enable(1);
    selecting_ = false;
}

// The one button has two roles: a record with a deletion end gets the restore caption and handler,
// any other the delete ones. Caption and handler have to change together, or the button would do
// something other than it says. Without a record it stays as it was.
void DlgCharSel::SetupDeleteButton(int index) {
    const CharListEntry* record = g_pCharListInfoSpec ? g_pCharListInfoSpec->GetCharacter(index) : nullptr;
    if (!deleteButton_ || !record) return;
    if (record->deletionEnd != 0) {
        deleteButton_->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_RESTORE_CAPTION"));
        deleteButton_->BindNativeEvent(this, HUDEvent::Click, &DlgCharSel::OnRestoreClick);
    } else {
        deleteButton_->SetCaption(GetHUDString("IDS_DLG_CHARSEL_DELETECHAR"));
        deleteButton_->BindNativeEvent(this, HUDEvent::Click, &DlgCharSel::OnDeleteClick);
    }
}

// The slot number comes from the control id, so 30035 gives slot 2, and the range test rejects
// other senders. A filled slot is selected, while an empty one opens the creation screen if the
// create button is enabled, that is, while a slot is free.
void DlgCharSel::OnSlotChecked(CHUDEventArgs* args) {
    if (!args || !args->sender || selecting_ || refreshing_) return;
    const int index = args->sender->GetID() - kRadioIdBase;
    if (index < 0 || index >= kSlots || !radios_[index]) return;
    const auto id = static_cast<std::uint32_t>(radios_[index]->GetWindowData());
    if (id != 0) SelectCharacter(id, 1);
    else if (createButton_ && createButton_->IsEnable()) OpenCreation();
}

void DlgCharSel::OnSlotDoubleClick(CHUDEventArgs*) {
    CHUDButton* enter = g_pDlgCharRotate ? g_pDlgCharRotate->GetEnterWorldButton() : nullptr;
    if (enter) enter->Click();
}

void DlgCharSel::OnCreateClick(CHUDEventArgs*) {
    OpenCreation();
}

void DlgCharSel::OnDeleteClick(CHUDEventArgs*) {
    DeleteSelected();
}

void DlgCharSel::OnRestoreClick(CHUDEventArgs*) {
    RestoreSelected();
}

void DlgCharSel::OpenCreation() {
    if (g_pIntroAndThreadDlg) g_pIntroAndThreadDlg->CanEnterSelectedLine();
    if (g_pDlgCharCreate) g_pDlgCharCreate->Show(1);
}

void DlgCharSel::RestoreSelected() {
    SendDelete(selectedId_, std::string());
}

// Asks twice, first for the typed confirmation word and then for consent with the character's
// name. Cancelling either box or leaving the input empty ends it without a message to the server.
void DlgCharSel::DeleteSelected() {
    // The boxes run whole frames, in which a character list from the server may change the selection:
    // the character asked about is kept by its id and must still be in the list at the end.
    const std::uint32_t id = selectedId_;
    if (id == 0) return;
    const CHUDString& yes = GetHUDString("IDS_DLG_CHARSEL_YES");
    CHUDString typed;
    const int answer = HUDInputBox(typed, GetHUDString("IDS_DLG_CHARSEL_ENTERPASSWORD"),
                                   GetHUDString("IDS_DLG_CHARSEL_DELETECHAR"), 25, CHUDString(),
                                   static_cast<int>(yes.size()));
    if (answer != CHUDMessageBox::kOK || typed.empty()) return;
    // Only the player's input is converted to upper case, so small letters are accepted, but the
    // word in the string table must itself be in upper case to match.
    for (wchar_t& c : typed) c = static_cast<wchar_t>(std::towupper(c));
    if (typed != yes) {
        HUDMessageBox(GetHUDString("IDS_DLG_CHARSEL_DELETE_ERROR"), CHUDString(), CHUDMessageBox::kOK);
        return;
    }
    // The slot is looked up after the input box has closed, because a refresh in the meantime may
    // have moved the character, and the name shown next is read from that slot.
    const int slot = SlotOf(id);
    if (slot < 0) return;
    const CHUDString text = platform::FormatWide(GetHUDString("IDS_DLG_CHARSEL_DELETE_CONFIRM"), names_[slot]->GetCaption());
    if (!HUDAskConsent(text, GetHUDString("IDS_DLG_CHARSEL_DELETE_CAPTION"),
                       CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
        return;
    if (SlotOf(id) < 0) return; // gone from the list meanwhile
    std::string word;
    WideToString(typed, word, true);
    SendDelete(id, word);
}

// Sends the request once, on the step from 1 to 0. An entry with 2 seconds left goes to 1 on the
// first tick and to 0 on the second, when the message goes out, and later ticks skip it.
void DlgCharSel::TickCountdowns() {
    for (DeletionCountdown& countdown : countdowns_) {
        if (countdown.remaining == 0 || countdown.characterId == 0) continue;
        if (--countdown.remaining == 0) SendDelete(countdown.characterId, std::string());
    }
}

void DlgCharSel::OnTimer(IntervalTimer*) {
    if (IsVisible()) TickCountdowns();
}

// The stored id is read back when the next character list arrives, so that the last played
// character is selected again.
void DlgCharSel::SaveLastPlayer(std::uint32_t characterId) {
    g_ProfileAccount.SetSetting("LastPlayer", static_cast<int>(characterId));
    g_ProfileAccount.Save();
}

// The file name is built from the server, the account and the character, so equal character ids on
// different servers keep separate profiles. The profile must be loaded before the guide options
// are bound to it, and bound before the guide switch is read, or the labels would follow the wrong
// settings.
void DlgCharSel::LoadCharacterProfile(std::int32_t serverId, std::uint32_t characterId) {
    const std::string account = g_pLoginSpec ? g_pLoginSpec->GetAccountName() : std::string();
    const std::string name = GetProfileFileName(serverId, account, static_cast<int>(characterId));
    const platform::PathResolver& resolver = platform::PathResolver::Instance();
    const std::string path = resolver.Resolve(name);
    // A new character starts from the default character settings; a damaged file is kept aside and made
    // afresh; a sound one is never replaced.
    UIProfileRepair::Load(g_ProfileCharacter, path, resolver.Resolve("..\\Profiles\\DefUserSetting.xml"));
    // The guide prompts follow the character's stored switch until the game options take it over.
    g_GuideOptions.Bind(&g_ProfileCharacter);
    GuideLabelSystem_Instance().SetLabelsEnabled(g_GuideOptions.GetShowGuide());
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->ShowStoredGuide();
    RefreshGameOptionPages();
}

void DlgCharSel::HoldWhilePicking() {
    picking_ = true;
    EnablePickControls(0);
}

// Enables the controls whether or not a pick was out. The two refusal handlers call it without
// asking, while OnMessage tests picking_ first.
void DlgCharSel::EndPick() {
    picking_ = false;
    EnablePickControls(1);
}

// Everything of the selection screen that a pick makes moot: the characters, the line list, the turn arrows,
// the enter-world button and the exit menu.
void DlgCharSel::EnablePickControls(int flag) {
    Enable(flag);
    if (g_pIntroAndThreadDlg) g_pIntroAndThreadDlg->Enable(flag);
    if (DlgCharRotate* rotate = g_pDlgCharRotate) {
        // The buttons are switched one by one, so the name field and the create button of the same
        // dialog keep their state.
        for (CHUDButton* button : {rotate->GetRotateLeftButton(), rotate->GetRotateRightButton(),
                                   rotate->GetEnterWorldButton()})
            if (button) button->Enable(flag);
    }
    if (g_pDlgCharSelExit) g_pDlgCharSelExit->Enable(flag);
}

// Codes 4 and 5 show the dialog again, give the reason and end the pick. Code 6 gives no text and
// leaves the pick held, so the controls stay disabled until another message ends it. Every other
// code gives its text and ends the pick.
int DlgCharSel::OnPickFailed(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!reader) return 1;
    const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
    // The code has been read but is not used until this check has accepted the message.
    if (RefuseCutMessage(*reader, messageId, "DlgCharSel")) return 1;
    const char* key = LoginTexts::PickFailure(code);
    if (code == 4 || code == 5) {
        // The line is closed or full: the pick is over, another line may be chosen.
        Show(1);
        TZorMessageBox_ShowText(key);
        EndPick();
    } else if (code != 6) {
        TZorMessageBox_ShowText(key);
        EndPick();
    }
    return 1;
}

int DlgCharSel::OnWorldEnterRejected(std::uint32_t messageId, engine::MessageReader*) {
    TZorMessageBox_ShowText(LoginTexts::WorldEnterRejected(messageId));
    EndPick();
    return 1;
}

// Returns 1 for a message it knows, even a refused one, and 0 otherwise. Cases that read the
// message themselves test it with RefuseCutMessage, while those that use what the data layer has
// stored ask RefuseCutIntake, so that a refused message does not act on old data.
int DlgCharSel::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogin: {
            // The record is the data layer's: a login it refused enters nothing and remembers nothing.
            if (RefuseCutIntake(messageId, "DlgCharSel")) return 1;
            // The character is in the world: the pick that took it there is over, and the selection is
            // whole again when the player comes back to it.
            if (picking_) EndPick();
            const PlayerRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            if (!record) return 1;
            SaveLastPlayer(record->CharacterId());
            ServerListEntry server;
            // Without a selected server the id 0 is used, both for the profile's file name and in
            // the message below.
            const bool hasServer = g_pDlgServerList && g_pDlgServerList->GetSelectedServer(server);
            LoadCharacterProfile(hasServer ? server.id : 0, record->CharacterId());
            // This message is looped back to the client itself and does not go to the server.
            // Server id, profession and level follow in that order, 32 bits each, and its handlers
            // must read them the same way.
            MessageWriterHolder message = NewGameMessage(kToClient, kMsgPickApproved);
            if (message) {
                message->PutBits(static_cast<std::uint32_t>(hasServer ? server.id : 0), 32);
                message->PutBits(record->AttrU(PlayerRecord::kProfession), 32);
                message->PutBits(record->AttrU(PlayerRecord::kLevel), 32);
                LoopBackToClient(message, 0);
            }
            return 1;
        }
        case kMsgPlayerLogout:
            // Back from the world: the pick that entered it is over.
            if (picking_) EndPick();
            RefreshCharList();
            return 1;
        case kMsgPickInfoList: {
            // The list is the data layer's: a list it refused leaves the screen as it is.
            if (RefuseCutIntake(messageId, "DlgCharSel")) return 1;
            if (picking_) EndPick();
            RefreshCharList();
            int last = 0;
            // A missing setting gives 0, which no slot matches, so SelectCharacter falls back to
            // the first character.
            if (!g_ProfileAccount.GetSetting("LastPlayer", last)) last = 0;
            SelectCharacter(static_cast<std::uint32_t>(last), 1);
            Show(1);
            return 1;
        }
        case kMsgWorldEnterConfirm:
            SendEmpty(kMsgChatOnWorldEnter);
            return 1;
        case kMsgCreateSuccess: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (reader && RefuseCutMessage(*reader, messageId, "DlgCharSel")) return 1;
            // The refresh comes first so that a slot already holds the new id when SelectCharacter
            // looks for it. The pick follows at once, so a successful creation leads straight into
            // the world.
            RefreshCharList();
            SelectCharacter(id, 0);
            SendSelCharPickImpl();
            return 1;
        }
        case kMsgDeleteRejected: {
            const auto code = static_cast<std::int32_t>(reader ? reader->TakeBits(32) : 0);
            if (reader && RefuseCutMessage(*reader, messageId, "DlgCharSel")) return 1;
            HUDMessageBox(GetHUDString(LoginTexts::DeleteFailure(code)), CHUDString(), CHUDMessageBox::kOK);
            // The id is read after the box has closed, so a selection changed meanwhile is
            // respected. Selecting again tells the server and sets the delete button to match the
            // record.
            SelectCharacter(selectedId_, 1);
            return 1;
        }
        case kMsgDeleteApproved: {
            if (RefuseCutIntake(messageId, "DlgCharSel")) return 1;
            RefreshCharList();
            const CharListEntry* first = g_pCharListInfoSpec ? g_pCharListInfoSpec->GetCharacter(0) : nullptr;
            // The deleted character may have been the selected one, so the first remaining
            // character is selected. With an empty list SelectCharacter would return without doing
            // anything, so the preview is hidden here instead.
            if (first) SelectCharacter(first->characterId, 1);
            else ShowPlayer(0);
            return 1;
        }
        default:
            return 0;
    }
}
