// The instance queue ("DlgInstanceTeam.xml" on the world screen): signs the player up for an instance,
// shows the waiting state and the members of the forming group (up to six), counts down the registration
// cooling, the requeue wait and the 30-second preparation, lets the player confirm readiness and enter,
// and quits the queue. The server runs the queue: the dialog sends one operation message (160) per step
// and follows the server's responses (161-170). A menu of the instances open right now starts a sign-up.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/InstanceQueueEntry.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDPicture;
class CHUDTimerLabel;
class IntervalTimer;
class TZorMessageBox;
struct InstanceTemplate;

class DlgInstanceQueue : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgOperate = 160;   // INLMSG_INSTANCE_QUEUE_OPERATE_REQUEST
    static constexpr std::uint32_t kMsgClickStat = 748; // INLMSG_SEND_UICLICK_STAT
    static constexpr int kRows = 6;
    static constexpr int kPrepareSeconds = 30;
    static constexpr int kFirstJobId = 30010;
    static constexpr int kFirstLabelId = 30016; // name, attack and level of row i at 30016 + 3i ..
    static constexpr int kFirstChatId = 30039;
    static constexpr std::int32_t kNoticeColour = -65536;

    enum State { kIdle = 0, kCooling = 1, kWaiting = 2, kRequeueWait = 3, kPreparing = 4, kReady = 5 };
    enum Operation { kOpSignUp = 0, kOpRequeue = 1, kOpReady = 4, kOpEnter = 5, kOpQuit = 6, kOpSignUpAgain = 7 };

    // Becomes the module-wide instance.
    DlgInstanceQueue();
    ~DlgInstanceQueue() override;
    DlgInstanceQueue(const DlgInstanceQueue&) = delete;
    DlgInstanceQueue& operator=(const DlgInstanceQueue&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Signs the player up for the instance (refused on maps 800 and 801), asking first unless the
    // automatic flag is set.
    void SignUp(std::int32_t instanceId);
    // The menu of the instances open now that the player may still enter; a notice when there is none.
    void ShowInstanceMenu();
    // The members queued; 0 while the registration cooling or the requeue wait runs.
    int GetQueueCount() const;
    // Counts a click of the button for the server: "<button>_<name>" (748).
    void SendClickStat(const std::string& button, const std::string& name);

    // The operate, close and minimise buttons as a click runs them.
    void OnOperate(CHUDEventArgs* args);
    void AskQuit(CHUDEventArgs* args);
    void OnMinimize(CHUDEventArgs* args);
    void OnCountdownExpired(IntervalTimer* timer);

    State GetState() const { return state_; }
    bool IsRegistered() const { return registered_; }
    std::int32_t GetCurrentInstance() const { return instanceId_; }
    std::int32_t GetLastCoolingInstance() const { return coolingInstance_; }
    int GetCountdownSeconds() const { return seconds_; }
    bool IsCountdownRunning() const;
    CHUDMenu* GetInstanceMenu() const { return menuInstance_; }
    CHUDMenu* GetNameMenu() const { return menuName_; }
    CHUDLabel* GetTitle() const { return m_ui.m_pLblTitle; }
    CHUDTimerLabel* GetInfo() const { return m_ui.m_pLblInfo; }
    CHUDButton* GetOperateButton() const { return m_ui.m_pBtnOperate; }
    CHUDButton* GetChatButton(int row) const { return ValidRow(row) ? rows_[row].chat : nullptr; }
    CHUDLabel* GetNameLabel(int row) const { return ValidRow(row) ? rows_[row].name : nullptr; }
    CHUDLabel* GetLevelLabel(int row) const { return ValidRow(row) ? rows_[row].level : nullptr; }
    CHUDPicture* GetJobPicture(int row) const { return ValidRow(row) ? rows_[row].job : nullptr; }
    CHUDPicture* GetReadyMark(int row) const { return ValidRow(row) ? rows_[row].mark : nullptr; }
    TZorMessageBox* GetSignUpBox() const { return signUpBox_; }
    TZorMessageBox* GetRequeueBox() const { return requeueBox_; }
    TZorMessageBox* GetQuitBox() const { return quitBox_; }

private:
    struct Row {
        CHUDPicture* job = nullptr;
        CHUDLabel* name = nullptr;
        CHUDLabel* attack = nullptr;
        CHUDLabel* level = nullptr;
        CHUDButton* chat = nullptr;
        CHUDPicture* mark = nullptr; // the ready mark, made over the job picture on first use
        InstanceQueueEntry entry;
    };
    static bool ValidRow(int row) { return row >= 0 && row < kRows; }

    bool SetCurrentInstance(std::int32_t instanceId);
    void DoSignUp();
    void SendOperation(int code);
    void OnRegistered(std::uint32_t messageId, std::uint32_t result, std::int32_t instanceId);
    void Refresh(bool redraw);
    void ShowState();
    void StartCountdown();
    void StopCountdown();
    void ClearDisplay();
    void ClearRows();
    void FillRow(int row, const InstanceQueueEntry& entry);
    void EmptyRow(int row);
    void Reset();
    void EndQueue();
    void Leave();
    void ShowQueueButton(bool show);
    void SetOperateButton(const char* key, bool enabled, const char* tipsKey);
    void AddInstanceMenuItem(std::int32_t instanceId);
    int RowOf(const CHUDWindow* window) const;

    void OnRowRightClick(CHUDEventArgs* args);
    void OnRowChat(CHUDEventArgs* args);
    void OnInstanceMenu(CHUDMenuEventArgs* args);
    void OnNameMenu(CHUDMenuEventArgs* args);
    void OnSignUpOk(TZorMessageBox* box);
    void OnRequeueOk(TZorMessageBox* box);
    void OnQuitOk(TZorMessageBox* box);
    void OnBoxClosed(TZorMessageBox* box);

    struct Controls {
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDTimerLabel* m_pLblInfo = nullptr;
        CHUDButton* m_pBtnOperate = nullptr;
        CHUDButton* m_pBtnMin = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    } m_ui;
    Row rows_[kRows];
    CHUDMenu* menuInstance_ = nullptr;
    CHUDMenu* menuName_ = nullptr;

    std::int32_t instanceId_ = 0; // 0: no current instance
    const InstanceTemplate* instance_ = nullptr;
    std::wstring instanceName_;
    bool registered_ = false;
    State state_ = kIdle;
    bool autoSignUp_ = false;
    int seconds_ = kPrepareSeconds;
    std::int32_t coolingInstance_ = 0;
    IntervalTimer* timer_ = nullptr;
    HUDWindowRef<TZorMessageBox> signUpBox_;
    HUDWindowRef<TZorMessageBox> requeueBox_;
    HUDWindowRef<TZorMessageBox> quitBox_;
};

// Null while the dialog does not exist.
extern DlgInstanceQueue* g_pDlgInstanceQueue;
