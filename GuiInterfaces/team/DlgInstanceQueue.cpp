/*
 * Runs the client side of the instance queue as a state machine driven by server messages. User
 * actions and the countdown's expiry send an operation through SendOperation, while OnMessage
 * moves state_ on and redraws through Refresh and ShowState. Cooling and the requeue wait are
 * local countdowns, at whose end the dialog signs up again by itself. All steps share instanceId_,
 * registered_, state_ and seconds_, which Reset clears together, so an id still needed has to be
 * saved before it. The member rows are filled from the team manager's queue list and are not kept
 * as a separate source of truth.
 */
#include "GuiInterfaces/team/DlgInstanceQueue.h"

#include <algorithm>
#include <vector>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "datalayer/ActivityTemplate.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/GameData.h"
#include "datalayer/InstanceTemplate.h"
#include "datalayer/MapTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/common/SharedDialogChecks.h"
#include "game/common/LocalPlayer.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/team/IsInstanceOpenNow.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "services/system/ShellHelpers.h"
#include "services/text/FormatText.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/MainWindow.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgInstanceQueue* g_pDlgInstanceQueue = nullptr;

namespace {

constexpr const char* kDlgInstanceQueueLogFile = "DlgInstanceQueue";
constexpr const char* kNameMenuFile = "MenuChatRightClick.xml";
// The constructor subscribes to these ids and the destructor unsubscribes from the same list; an
// id added here also needs a case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kDlgInstanceQueueMessages[] = {3, 4, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170};
constexpr int kWorldScreen = 2;
// The profession number is added to this base to get the job picture's style, so profession 3 uses
// style 80102.
constexpr int kJobStyleBase = 80099;
constexpr int kReadyStyle = 1000437;
// Drawn in place of the job picture and the ready mark when a row has nothing to show there.
constexpr int kBlankStyle = 2309;
constexpr std::int32_t kRefusedMaps[] = {800, 801};

void LogMissing(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgInstanceQueueLogFile, line).c_str());
}

// The dynamic_cast turns both a missing window and one of the wrong type into null, so either case
// is logged and makes OnInitDialog fail.
template <class T>
bool Bind(T*& target, CHUDWindow* found, const char* member, int line) {
    target = dynamic_cast<T*>(found);
    if (!target) LogMissing(member, line);
    return target != nullptr;
}

// The text is dropped when the middle prompt does not exist.
void Notice(const std::wstring& text) {
    if (g_pDlgMiddlePrompt) g_pDlgMiddlePrompt->AddRollingMessage(text, DlgInstanceQueue::kNoticeColour);
}

const InstanceTemplate* FindInstance(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetInstanceTemplate(id) : nullptr;
}

// Gives the desktop on which the confirmation boxes open, or null while there is no HUD input.
CHUDDesktop* WorldScreen() {
    CHUDInput* input = CHUDInput_Existing();
    return input ? input->FindScreen(kWorldScreen) : nullptr;
}

} // namespace

DlgInstanceQueue::DlgInstanceQueue() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgInstanceQueue = this;
    for (std::uint32_t id : kDlgInstanceQueueMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgInstanceQueue::OnMessage));
}

DlgInstanceQueue::~DlgInstanceQueue() {
    // The subscriptions hold a pointer to this dialog, so they have to go before the object does.
    for (std::uint32_t id : kDlgInstanceQueueMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (timer_) {
        // The list holds the raw pointer, so the timer leaves it before being deleted.
        IntervalTimerList::Instance().Remove(timer_);
        delete timer_;
    }
    // A box that is still open would call OnBoxClosed on a destroyed dialog, so its close callback
    // is taken away.
    for (TZorMessageBox* box : {signUpBox_, requeueBox_, quitBox_})
        if (box) box->SetCloseCallback(nullptr, nullptr);
    delete menuInstance_;
    delete menuName_;
    // The global is cleared only if it still points here; a dialog created later may already have
    // replaced it.
    if (g_pDlgInstanceQueue == this) g_pDlgInstanceQueue = nullptr;
}

// Binds the controls in order and returns 0 at the first one that is missing, leaving the later
// ones null. That is why many methods test the controls before use.
int DlgInstanceQueue::OnInitDialog() {
    if (!Bind(m_ui.m_pLblTitle, FindWindowByName("DlgInstanceTeam_Lbl"), "m_ui.m_pLblTitle", __LINE__)) return 0;
    if (!Bind(m_ui.m_pLblInfo, FindWindowByName("DlgInstanceTeam_Lbl1"), "m_ui.m_pLblInfo", __LINE__)) return 0;
    if (!Bind(m_ui.m_pBtnOperate, FindWindowByName("DlgInstanceTeam_Btn"), "m_ui.m_pBtnOperate", __LINE__))
        return 0;
    m_ui.m_pBtnOperate->BindNativeEvent(this, HUDEvent::Click, &DlgInstanceQueue::OnOperate);
    // Control ids are computed from the row number. Row 2 has its job picture at 30012, its labels
    // at 30022, 30023 and 30024, and its chat button at 30041.
    for (int i = 0; i < kRows; ++i) {
        Row& row = rows_[i];
        if (!Bind(row.job, FindWindowByID(kFirstJobId + i), "aQueuePlayerUI.m_pPicJob", __LINE__)) return 0;
        if (!Bind(row.name, FindWindowByID(kFirstLabelId + 3 * i), "aQueuePlayerUI.m_pLblName", __LINE__))
            return 0;
        if (!Bind(row.attack, FindWindowByID(kFirstLabelId + 3 * i + 1), "aQueuePlayerUI.m_pLblAttack",
                  __LINE__))
            return 0;
        if (!Bind(row.level, FindWindowByID(kFirstLabelId + 3 * i + 2), "aQueuePlayerUI.m_pLblLevel", __LINE__))
            return 0;
        if (!Bind(row.chat, FindWindowByID(kFirstChatId + i), "aQueuePlayerUI.m_pBtnChat", __LINE__)) return 0;
        // The four passive controls of a row share one right-click handler, which finds the row
        // again from the sender through RowOf.
        for (CHUDWindow* w : {static_cast<CHUDWindow*>(row.job), static_cast<CHUDWindow*>(row.name),
                              static_cast<CHUDWindow*>(row.attack), static_cast<CHUDWindow*>(row.level)})
            w->BindNativeEvent(this, HUDEvent::RightReleased, &DlgInstanceQueue::OnRowRightClick);
        row.chat->BindNativeEvent(this, HUDEvent::Click, &DlgInstanceQueue::OnRowChat);
    }
    if (!Bind(m_ui.m_pBtnMin, FindWindowByName("DlgInstanceTeam_BtnMin"), "m_ui.m_pBtnMin", __LINE__)) return 0;
    m_ui.m_pBtnMin->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgInstanceQueue::OnMinimize);
    if (!Bind(m_ui.m_pBtnClose, FindWindowByName("DlgInstanceTeam_BtnClose"), "m_ui.m_pBtnClose", __LINE__))
        return 0;
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgInstanceQueue::AskQuit);
    // This menu starts empty because ShowInstanceMenu rebuilds its items each time; the name menu
    // below comes ready-made from its file. The destructor deletes both.
    menuInstance_ = new CHUDMenu(nullptr, -1, HUD_RECT(0, 0, 160, 0));
    menuInstance_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgInstanceQueue::OnInstanceMenu);
    menuName_ = CHUDWidgetFactory_Instance().LoadMenu(kNameMenuFile);
    if (!menuName_) {
        LogMissing("m_pMenuHeadRightClick", __LINE__);
        return 0;
    }
    menuName_->BindNativeEvent(this, HUDEvent::MenuItem, &DlgInstanceQueue::OnNameMenu);
    ClearDisplay();
    return 1;
}

void DlgInstanceQueue::OnShow() {
    CHUDDialog::OnShow();
    // The minimap button stands in for the minimised dialog, so it goes away as soon as the dialog
    // is visible.
    ShowQueueButton(false);
}

void DlgInstanceQueue::SendClickStat(const std::string& button, const std::string& name) {
    SendUiClickStat(button, name);
}

// Writes the code in 8 bits and then the current instance id in 32. Since the id comes from
// instanceId_, the message has to be sent before Reset sets it to 0, or after SetCurrentInstance
// has restored it.
void DlgInstanceQueue::SendOperation(int code) {
    MessageWriterHolder message = NewGameMessage(6, kMsgOperate);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(code), 8);
    message->PutBits(static_cast<std::uint32_t>(instanceId_), 32);
    SendToServer(message, 0);
}

// --- signing up ---

bool DlgInstanceQueue::SetCurrentInstance(std::int32_t instanceId) {
    // An unknown id returns false and leaves the current instance as it was. Otherwise id,
    // template and name change together, so the titles match the id that is sent.
    const InstanceTemplate* instance = FindInstance(instanceId);
    if (!instance) return false;
    instanceId_ = instanceId;
    instance_ = instance;
    instanceName_ = hints::Wide(instance->name);
    return true;
}

// Checks the player's map and the instance, then either signs up directly or asks first. The
// actual request is left to DoSignUp, which both paths reach.
void DlgInstanceQueue::SignUp(std::int32_t instanceId) {
    const std::int32_t map = MapManager::Instance().GetPlayerMapRecord().id;
    if (std::find(std::begin(kRefusedMaps), std::end(kRefusedMaps), map) != std::end(kRefusedMaps)) {
        Notice(GetHUDString("IDS_DLGINSTANCEQUEUE_MAP_ERROR"));
        return;
    }
    if (!SetCurrentInstance(instanceId)) return;
    if (signUpBox_) return;
    // The flag works once: OnCountdownExpired sets it so that the repeated sign-up needs no
    // confirmation, and it is cleared here so that the next manual sign-up asks again.
    if (autoSignUp_) {
        autoSignUp_ = false;
        DoSignUp();
        return;
    }
    std::wstring text;
    // A player who is already registered is asked about signing up again instead of about the
    // named instance.
    if (registered_)
        text = GetHUDString("IDS_DLGINSTANCEQUEUE_RESIGNUP_MSGBOX");
    else
        FormatTextW(text, GetHUDString("IDS_DLGINSTANCEQUEUE_SIGNUP_FMT"), instanceName_);
    signUpBox_ = TZorMessageBox_Confirm(this, &DlgInstanceQueue::OnSignUpOk, nullptr, CHUDString(), text, WorldScreen());
    // The callback empties signUpBox_ when the box closes; while it is set, no second box opens.
    if (signUpBox_) signUpBox_->SetCloseCallback(this, &DlgInstanceQueue::OnBoxClosed);
}

void DlgInstanceQueue::OnSignUpOk(TZorMessageBox*) {
    DoSignUp();
}

bool DlgInstanceQueue::IsCountdownRunning() const {
    return timer_ && timer_->active;
}

// Picks the operation from the registration: a first sign-up when not registered, a repeated one
// when registered, and a fresh first sign-up when only a local wait is running.
void DlgInstanceQueue::DoSignUp() {
    if (!registered_) {
        SendOperation(kOpSignUp);
        return;
    }
    // Both the state and a running timer are required. In kWaiting, for example, this is false and
    // kOpSignUpAgain is sent; in kCooling with the timer active the wait is abandoned.
    const bool waitingOut = (state_ == kCooling || state_ == kRequeueWait) && IsCountdownRunning();
    if (!waitingOut) {
        SendOperation(kOpSignUpAgain);
        return;
    }
    // Registered but still cooling or waiting to requeue: the wait is dropped and the sign-up starts over
    // for the instance asked for.
    const std::int32_t id = instanceId_;
    StopCountdown();
    Reset();
    // Reset has set instanceId_ to 0, and SendOperation would send that 0 without this call.
    SetCurrentInstance(id);
    SendOperation(kOpSignUp);
}

// --- the instance menu ---

void DlgInstanceQueue::ShowInstanceMenu() {
    // The menu is built anew at each opening, since the daily counts, the player's level and the
    // opening state can change in between.
    if (!menuInstance_) return;
    while (menuInstance_->GetItemCount() > 0) menuInstance_->RemoveItem(0);
    std::vector<std::int32_t> ids;
    // An entry done 2 times out of 3 stays in the list, while 3 out of 3 drops out.
    if (g_pActivityDao)
        for (const DailyEntry& entry : g_pActivityDao->GetDailyList())
            if (entry.doneCount < entry.totalCount) ids.push_back(entry.instanceId);
    std::sort(ids.begin(), ids.end());
    for (std::int32_t id : ids) AddInstanceMenuItem(id);
    // The count is taken after AddInstanceMenuItem has filtered the ids, so the notice also
    // appears when unfinished entries exist but none of them can be queued for now.
    if (menuInstance_->GetItemCount() > 0)
        menuInstance_->PopupAt(HUDGetCursorPos(), nullptr);
    else
        Notice(GetHUDString("IDS_DLGINSTANCEQUEUE_NO_INSTANCE_QUEUE"));
}

// Adds the instance only if its templates and the player exist, the level is high enough, both the
// queue and team flags are set and it is open now. Anything else is skipped silently.
void DlgInstanceQueue::AddInstanceMenuItem(std::int32_t instanceId) {
    const InstanceTemplate* instance = FindInstance(instanceId);
    const ActivityTemplate* activity = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(instanceId, 2) : nullptr;
    const PlayerRecord* player = LocalPlayer();
    if (!instance || !activity || !player) return;
    if (static_cast<std::uint32_t>(player->Level()) < static_cast<std::uint32_t>(activity->minLevel)) return;
    if (instance->queueFlag == 0 || instance->teamFlag == 0 || !IsInstanceOpenNow(instance)) return;
    const std::wstring name = hints::Wide(instance->name);
    // Inserting at the current count appends the item, which keeps the ascending id order set up
    // by the sort.
    CHUDMenuItem* item = menuInstance_->InsertItem(name, instanceId, menuInstance_->GetItemCount());
    if (!item) return;
    // OnInstanceMenu reads the instance id back from here.
    item->SetData(instanceId);
    std::wstring tips;
    FormatTextW(tips, GetHUDString("IDS_DLGDAILYASSISTANT_MENU_ITEM_TIP_FMT"), name);
    menuInstance_->SetItemTips(item, tips);
}

void DlgInstanceQueue::OnInstanceMenu(CHUDMenuEventArgs* args) {
    auto* item = args ? static_cast<CHUDMenuItem*>(args->item) : nullptr;
    if (!item) return;
    const std::int32_t id = item->GetData();
    const InstanceTemplate* instance = FindInstance(id);
    if (!instance) return;
    SendClickStat("InstanceBtnMenu", instance->name);
    SignUp(id);
}

// --- buttons ---

void DlgInstanceQueue::OnOperate(CHUDEventArgs*) {
    // The same button has a different job in each state: it requeues while waiting, confirms
    // readiness while preparing and enters once ready. In the other states a click does nothing.
    if (state_ == kWaiting) {
        if (requeueBox_) return;
        requeueBox_ = TZorMessageBox_Confirm(this, &DlgInstanceQueue::OnRequeueOk, nullptr, CHUDString(),
                                             GetHUDString("IDS_DLGINSTANCEQUEUE_REQUEUE_MSGBOX"), WorldScreen());
        if (requeueBox_) requeueBox_->SetCloseCallback(this, &DlgInstanceQueue::OnBoxClosed);
        return;
    }
    if (state_ != kPreparing && state_ != kReady) return;
    const int busy = GetBusyReason();
    // A result of -1 means nothing stands in the way. Any other number selects its own text, so
    // reason 2 shows IDS_DLGINSTANCEQUEUE_ERROR_NOTICE_2.
    if (busy != -1) {
        const std::string key = platform::FormatNarrow("IDS_DLGINSTANCEQUEUE_ERROR_NOTICE_%d", busy);
        Notice(GetHUDStringA(key));
        return;
    }
    // The button stays disabled until an answer arrives, so a second click cannot send the
    // operation twice. A refusal in message 168 or 169 enables it again.
    if (m_ui.m_pBtnOperate) m_ui.m_pBtnOperate->Enable(0);
    SendOperation(state_ == kPreparing ? kOpReady : kOpEnter);
}

void DlgInstanceQueue::OnRequeueOk(TZorMessageBox*) {
    // Disabled until message 166 answers; a code other than 0 and 9 enables it again.
    if (m_ui.m_pBtnOperate) m_ui.m_pBtnOperate->Enable(0);
    SendOperation(kOpRequeue);
}

void DlgInstanceQueue::AskQuit(CHUDEventArgs*) {
    if (quitBox_) return;
    quitBox_ = TZorMessageBox_Confirm(this, &DlgInstanceQueue::OnQuitOk, nullptr, CHUDString(),
                                      GetHUDString("IDS_DLGINSTANCEQUEUE_QUIT_CONFIRM"), WorldScreen());
    if (quitBox_) quitBox_->SetCloseCallback(this, &DlgInstanceQueue::OnBoxClosed);
}

void DlgInstanceQueue::OnQuitOk(TZorMessageBox*) {
    // During cooling and the requeue wait the dialog ends the wait locally and sends nothing. In
    // other states it only sends the request and stays as it is until a response such as 165
    // closes it.
    if (state_ == kCooling || state_ == kRequeueWait)
        Leave();
    else
        SendOperation(kOpQuit);
}

void DlgInstanceQueue::OnBoxClosed(TZorMessageBox* box) {
    // All three boxes share this callback, so the closed one is found by comparison; emptying its
    // reference lets it be opened again.
    if (box == signUpBox_) signUpBox_ = nullptr;
    if (box == requeueBox_) requeueBox_ = nullptr;
    if (box == quitBox_) quitBox_ = nullptr;
}

void DlgInstanceQueue::OnMinimize(CHUDEventArgs*) {
    // Only the window is hidden: registration, state and countdown carry on, and OnShow removes
    // the minimap button when the dialog returns.
    ShowQueueButton(true);
    Show(0);
}

void DlgInstanceQueue::ShowQueueButton(bool show) {
    if (g_pDlgMiniMap) g_pDlgMiniMap->ShowInstanceQueueButton(show);
}

int DlgInstanceQueue::GetQueueCount() const {
    if (state_ == kCooling || state_ == kRequeueWait) return 0;
    return g_pTeamManage ? g_pTeamManage->GetQueueMemberCount() : 0;
}

// --- responses ---

int DlgInstanceQueue::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // When RefuseCutIntake returns true, message 3 counts as handled and the queue is left alone.
    if (messageId == 3 && RefuseCutIntake(messageId, "DlgInstanceQueue")) return 1;
    // 0 stands for an unknown local player, so the cases that compare ids also require a nonzero
    // id; otherwise a message with id 0 would be taken for the player's own.
    const std::uint32_t localId = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    switch (messageId) {
        case 3:
        case 4:
            EndQueue();
            return 1;
        case 161: {
            if (!reader) return 1;
            // These two fields are not used, but they have to be read to reach the instance id and
            // the seconds behind them.
            reader->TakeBits(32);
            reader->TakeBits(8);
            const auto id = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t seconds = reader->TakeBits(32);
            // The check comes before any field is changed, so a message that is too short leaves
            // the dialog as it was.
            if (reader->Overrun()) return 1;
            coolingInstance_ = id;
            // The cap keeps the value from turning negative as an int: 0xFFFFFFFF becomes
            // 2147483647.
            seconds_ = static_cast<int>(std::min<std::uint32_t>(seconds, 0x7FFFFFFF));
            state_ = kCooling;
            registered_ = true;
            if (SetCurrentInstance(id)) {
                ClearDisplay();
                ShowState();
                Show(1);
            }
            return 1;
        }
        case 162:
        case 163:
        case 167: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(8);
            const auto id = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            OnRegistered(messageId, result, id);
            return 1;
        }
        case 164:
            // StopCountdown blanks the info label, so it has to run before Refresh writes the
            // searching text there.
            StopCountdown();
            state_ = kWaiting;
            Refresh(true);
            return 1;
        case 165: {
            const std::uint32_t who = reader ? reader->TakeBits(32) : 0;
            if (reader && reader->Overrun()) return 1;
            // When the local player is the one named, the dialog closes; for anyone else only the
            // member rows are redrawn.
            if (who == localId && localId != 0)
                Leave();
            else
                Refresh(false);
            return 1;
        }
        case 166: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t code = reader->TakeBits(8);
            reader->TakeBits(32);
            const std::uint32_t seconds = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            // Codes 0 and 9 both start the requeue wait with the seconds sent along; with any
            // other code the state stays and the button becomes usable again.
            if (code == 0 || code == 9) {
                if (m_ui.m_pBtnOperate) {
                    m_ui.m_pBtnOperate->Enable(0);
                    m_ui.m_pBtnOperate->SetTipsText(nullptr, 1);
                }
                state_ = kRequeueWait;
                // Set before Refresh, because ShowState starts the countdown from seconds_.
                seconds_ = static_cast<int>(std::min<std::uint32_t>(seconds, 0x7FFFFFFF));
                Refresh(true);
            } else if (m_ui.m_pBtnOperate) {
                m_ui.m_pBtnOperate->Enable(1);
            }
            return 1;
        }
        case 168: {
            if (!reader) return 1;
            const std::uint32_t who = reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(8);
            if (reader->Overrun()) return 1;
            // Another member's answer changes only the rows and, in kReady, the enter button.
            if (who != localId || localId == 0) {
                Refresh(false);
                return 1;
            }
            if (result != 0) {
                if (m_ui.m_pBtnOperate) m_ui.m_pBtnOperate->Enable(1);
                return 1;
            }
            if (m_ui.m_pBtnOperate) {
                m_ui.m_pBtnOperate->Enable(0);
                m_ui.m_pBtnOperate->SetTipsText(nullptr, 1);
            }
            // The player's own confirmation ends the 30-second limit. Refresh then runs ShowState,
            // which enables the button again only if every listed member is ready.
            state_ = kReady;
            StopCountdown();
            Refresh(true);
            return 1;
        }
        case 169: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(8);
            if (reader->Overrun()) return 1;
            if (result != 0) {
                if (m_ui.m_pBtnOperate) m_ui.m_pBtnOperate->Enable(1);
                return 1;
            }
            if (m_ui.m_pBtnOperate) m_ui.m_pBtnOperate->Enable(0);
            // Entering succeeded, so the queue is over and the whole dialog is cleared and hidden.
            EndQueue();
            return 1;
        }
        case 170:
            Refresh(false);
            return 1;
        default:
            return 0;
    }
}

// Handles the answers to a sign-up: 162 leads to waiting, 167 to preparing, and 163 clears the old
// registration whatever its result. A nonzero result ends the queue for all three.
void DlgInstanceQueue::OnRegistered(std::uint32_t messageId, std::uint32_t result, std::int32_t instanceId) {
    if (messageId == 163) {
        StopCountdown();
        ClearDisplay();
        Reset();
    }
    if (result != 0) {
        EndQueue();
        return;
    }
    if (messageId == 163) {
        // A successful re-registration leaves the dialog idle; the server follows with the next response.
        return;
    }
    // The id from the message is used only when no instance is current; otherwise the one already
    // chosen is kept.
    if (instanceId_ == 0 && !SetCurrentInstance(instanceId)) return;
    // Has to be set before Refresh, which returns at once for an unregistered player.
    registered_ = true;
    state_ = messageId == 167 ? kPreparing : kWaiting;
    Refresh(true);
    Show(1);
    // Only the preparing state, with its 30-second limit, flashes the taskbar button.
    if (messageId == 167)
        if (engine::IEngineWindow* window = GetMainWindow()) FlashTaskbarButton(window);
}

// --- display ---

void DlgInstanceQueue::Refresh(bool redraw) {
    if (!registered_ || instanceId_ == 0) return;
    // A full redraw also runs ShowState, which restarts the countdown in the timed states. List
    // changes therefore pass false, so that the 30 seconds of preparation do not begin again each
    // time a member changes.
    if (redraw) {
        ClearDisplay();
        ShowState();
    } else {
        ClearRows();
    }
    // Cooling and the requeue wait have no group to show, so the rows stay empty even if the team
    // manager still holds a list.
    if (state_ == kCooling || state_ == kRequeueWait || !g_pTeamManage) return;
    const std::vector<InstanceQueueEntry>& list = g_pTeamManage->GetQueueList();
    for (int i = 0; i < kRows && i < static_cast<int>(list.size()); ++i) FillRow(i, list[i]);
    // The enter button follows the members' readiness as the list changes.
    if (state_ == kReady && !redraw) ShowState();
}

// Sets caption, visibility and enabled state in one go; a null tipsKey removes the tip left by the
// previous state.
void DlgInstanceQueue::SetOperateButton(const char* key, bool enabled, const char* tipsKey) {
    CHUDButton* button = m_ui.m_pBtnOperate;
    if (!button) return;
    button->SetCaption(GetHUDString(key));
    button->Show(1);
    button->Enable(enabled ? 1 : 0);
    if (tipsKey)
        button->SetTips(GetHUDString(tipsKey), 1);
    else
        button->SetTipsText(nullptr, 1);
}

// Writes the title, info line and button for state_, and starts the countdown in kCooling,
// kRequeueWait and kPreparing. It does not clear what the last state left, so Refresh calls
// ClearDisplay first.
void DlgInstanceQueue::ShowState() {
    std::wstring title;
    switch (state_) {
        case kCooling:
            if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(CHUDString());
            StartCountdown();
            SetOperateButton("IDS_DLGINSTANCEQUEUE_BTN_WAITING", false, nullptr);
            break;
        case kWaiting:
            FormatTextW(title, GetHUDString("IDS_DLGINSTANCEQUEUE_WAITING_FMT"), instanceName_);
            if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(title);
            if (m_ui.m_pLblInfo) m_ui.m_pLblInfo->SetCaption(GetHUDString("IDS_DLGINSTANCEQUEUE_FINDING"));
            SetOperateButton("IDS_DLGINSTANCEQUEUE_BTN_REQUEUE", true, "IDS_DLGINSTANCEQUEUE_BTN_REQUEUE_TIPS");
            break;
        case kRequeueWait:
            FormatTextW(title, GetHUDString("IDS_DLGINSTANCEQUEUE_WAITING_FMT"), instanceName_);
            if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(title);
            StartCountdown();
            SetOperateButton("IDS_DLGINSTANCEQUEUE_BTN_WAITING", false, nullptr);
            break;
        case kPreparing:
            FormatTextW(title, GetHUDString("IDS_DLGINSTANCEQUEUE_PREPARE_FMT"), instanceName_);
            if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(title);
            StartCountdown();
            SetOperateButton("IDS_DLGINSTANCEQUEUE_BTN_PREPARE", true, "IDS_DLGINSTANCEQUEUE_BTN_PREPARE_TIPS");
            break;
        case kReady: {
            FormatTextW(title, GetHUDString("IDS_DLGINSTANCEQUEUE_PREPARE_FMT"), instanceName_);
            if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(title);
            const std::vector<InstanceQueueEntry> none;
            const std::vector<InstanceQueueEntry>& list = g_pTeamManage ? g_pTeamManage->GetQueueList() : none;
            // all_of is true for an empty list, hence the separate check: without members the
            // enter button stays disabled.
            const bool allReady = !list.empty() && std::all_of(list.begin(), list.end(), [](const InstanceQueueEntry& e) {
                return e.IsReadyForEntering();
            });
            SetOperateButton("IDS_DLGINSTANCEQUEUE_BTN_ENTER", allReady, nullptr);
            break;
        }
        default:
            break;
    }
}

void DlgInstanceQueue::StartCountdown() {
    const char* key = state_ == kCooling       ? "IDS_DLGINSTANCEQUEUE_REGISTER_COOLING_FMT"
                      : state_ == kRequeueWait ? "IDS_DLGINSTANCEQUEUE_REQUEUE_TIME_FMT"
                                               : "IDS_DLGINSTANCEQUEUE_PREPARE_TIME_FMT";
    if (m_ui.m_pLblInfo) m_ui.m_pLblInfo->SetTimeFormat(GetHUDString(key));
    if (state_ == kCooling || state_ == kRequeueWait) ClearRows();
    // Preparation always begins at the full 30 seconds, while the two waits use the seconds the
    // server sent.
    if (state_ == kPreparing) seconds_ = kPrepareSeconds;
    const auto seconds = static_cast<std::uint32_t>(std::max(seconds_, 0));
    if (m_ui.m_pLblInfo) m_ui.m_pLblInfo->SetTime(seconds);
    // One timer is created on first use and then reused. The period is set again on each start,
    // since it differs between states: 30 seconds give 30000.
    if (!timer_) {
        timer_ = new IntervalTimer(MakeTimerCallback(this, &DlgInstanceQueue::OnCountdownExpired), seconds * 1000);
        IntervalTimerList::Instance().Add(timer_);
    }
    timer_->SetPeriod(seconds * 1000);
    timer_->Start(true);
}

// Stops the timer and also blanks the info label, so a caller that wants text there has to write
// it afterwards.
void DlgInstanceQueue::StopCountdown() {
    if (timer_) timer_->Stop();
    if (m_ui.m_pLblInfo) {
        m_ui.m_pLblInfo->SetTime(0);
        m_ui.m_pLblInfo->SetCaption(CHUDString());
    }
}

void DlgInstanceQueue::OnCountdownExpired(IntervalTimer*) {
    StopCountdown();
    // Once the player is ready, or no instance is current, running out of time has no consequence.
    if (instanceId_ == 0 || state_ == kReady) return;
    if (state_ == kCooling || state_ == kRequeueWait) {
        // Saved because Reset sets instanceId_ to 0. Reset also clears registered_, so DoSignUp
        // sends a plain kOpSignUp, and autoSignUp_ makes SignUp skip the question.
        const std::int32_t id = instanceId_;
        Reset();
        autoSignUp_ = true;
        SignUp(id);
        return;
    }
    if (state_ == kPreparing) {
        Notice(GetHUDString("IDS_DLGINSTANCEQUEUE_TIME_OUT_NOT_READY"));
        // The dialog only asks to quit here; it stays registered and visible until the server
        // responds.
        SendOperation(kOpQuit);
    }
}

// Blanks the labels and rows but leaves timer_ running, so code that ends a wait calls
// StopCountdown as well.
void DlgInstanceQueue::ClearDisplay() {
    if (m_ui.m_pLblTitle) m_ui.m_pLblTitle->SetCaption(CHUDString());
    if (m_ui.m_pLblInfo) {
        m_ui.m_pLblInfo->SetTime(0);
        m_ui.m_pLblInfo->SetCaption(CHUDString());
    }
    ClearRows();
}

void DlgInstanceQueue::ClearRows() {
    for (int i = 0; i < kRows; ++i) EmptyRow(i);
}

// The index has to lie within 0 to kRows - 1; Refresh limits it to the first six entries of the
// list.
void DlgInstanceQueue::FillRow(int index, const InstanceQueueEntry& entry) {
    Row& row = rows_[index];
    if (!row.job) return;
    // The row keeps its own copy, from which the right-click and chat handlers later take the name
    // and player id.
    row.entry = entry;
    CHUDRes& res = CHUDRes_Instance();
    row.job->SetBGStyle(res.GetBGStyle(kJobStyleBase + entry.profession));
    // Readiness counts only while preparing or ready. In other states a mark left from before is
    // blanked rather than deleted, so it can be used again.
    if (entry.state == InstanceQueueEntry::kReady && (state_ == kPreparing || state_ == kReady)) {
        if (!row.mark) {
            row.mark = new CHUDPicture(row.job->GetParent(), -1, row.job->GetRect());
            // The mark lies over the job picture and takes its right click.
            row.mark->BindNativeEvent(this, HUDEvent::RightReleased, &DlgInstanceQueue::OnRowRightClick);
        }
        row.mark->SetBGStyle(res.GetBGStyle(kReadyStyle));
        row.mark->Show(1);
    } else if (row.mark) {
        row.mark->SetBGStyle(res.GetBGStyle(kBlankStyle));
    }
    const std::string name = entry.Name();
    row.name->SetCaption(hints::Wide(name));
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_DLGINSTANCEQUEUE_ATTACK_FMT"), static_cast<std::int32_t>(entry.attack));
    row.attack->SetCaption(text);
    FormatTextW(text, GetHUDString("IDS_DLGINSTANCEQUEUE_LEVEL_JOB_FMT"), static_cast<std::int32_t>(entry.level),
                GetProfessionName(entry.profession));
    row.level->SetCaption(text);
    const PlayerRecord* player = LocalPlayer();
    // The player's own row gets no chat button; it is recognised by name, and without a player
    // record the button is shown.
    row.chat->Show(player && player->name == name ? 0 : 1);
}

void DlgInstanceQueue::EmptyRow(int index) {
    Row& row = rows_[index];
    if (!row.job) return;
    const CHUDBGStyle* blank = CHUDRes_Instance().GetBGStyle(kBlankStyle);
    row.job->SetBGStyle(blank);
    if (row.mark) row.mark->SetBGStyle(blank);
    for (CHUDLabel* label : {row.name, row.attack, row.level})
        if (label) label->SetCaption(CHUDString());
    if (row.chat) row.chat->Show(0);
    // Replacing the entry keeps a click on the emptied row from reaching the player who was shown
    // there.
    row.entry = InstanceQueueEntry();
}

// Clears only the queue fields. The timer, the labels and the window are left to the caller, and
// autoSignUp_ and coolingInstance_ keep their values.
void DlgInstanceQueue::Reset() {
    instanceId_ = 0;
    instance_ = nullptr;
    instanceName_.clear();
    registered_ = false;
    state_ = kIdle;
    seconds_ = kPrepareSeconds;
}

// Ends the queue for the whole group: unlike Leave, it also empties the team manager's list and
// runs even when no instance is current.
void DlgInstanceQueue::EndQueue() {
    StopCountdown();
    ClearDisplay();
    Reset();
    Show(0);
    ShowQueueButton(false);
    if (g_pTeamManage) g_pTeamManage->ClearQueueList();
}

// Used when only the local player drops out. Without a current instance it just stops the
// countdown and leaves the window as it is.
void DlgInstanceQueue::Leave() {
    StopCountdown();
    if (instanceId_ == 0) return;
    ClearDisplay();
    Reset();
    Show(0);
    ShowQueueButton(false);
}

// --- rows ---

int DlgInstanceQueue::RowOf(const CHUDWindow* window) const {
    for (int i = 0; i < kRows; ++i) {
        const Row& row = rows_[i];
        // The null check matters because a mark is null until first used; a null sender would
        // otherwise match such a row.
        if (window && (window == row.job || window == row.name || window == row.attack || window == row.level ||
                       window == row.chat || window == row.mark))
            return i;
    }
    return -1;
}

void DlgInstanceQueue::OnRowRightClick(CHUDEventArgs* args) {
    const int index = RowOf(args ? args->sender : nullptr);
    if (index < 0) return;
    const Row& row = rows_[index];
    const std::string name = row.entry.Name();
    if (name.empty()) return;
    // One menu serves all rows, so the player's id and name are handed over as it opens;
    // OnNameMenu later passes on only the chosen item.
    ChatManager::Instance().ShowNameMenu(menuName_, static_cast<int>(row.entry.playerId), name);
}

void DlgInstanceQueue::OnNameMenu(CHUDMenuEventArgs* args) {
    if (args) ChatManager::Instance().OnNameMenu(args->itemId);
}

void DlgInstanceQueue::OnRowChat(CHUDEventArgs* args) {
    const int index = RowOf(args ? args->sender : nullptr);
    if (index < 0) return;
    const std::string name = rows_[index].entry.Name();
    // An empty row has no name, and nothing is requested for it.
    if (!name.empty()) RequestSocietyAction(1617, name, 0, std::string());
}
