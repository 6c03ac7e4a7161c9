// The guild battle dialog ("DlgGangBattle.xml"): the leader's or a deputy's challenge form (opponent, day,
// hour, mode and defending side) and the list of the gang's battles, one pooled row panel each. While
// hidden it keeps the list current, posts start reminders in the gang chat and shows the scoreboard while
// a battle is fought.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiInterfaces/common/ListRowPool.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"
#include "services/system/PerfTimer.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDRadioButton;
class PnlGangBattleItem;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgGuildBattle : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogin = 3;
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgGangData = 552;     // INLMSG_GANG_DATA_NOTIFY
    static constexpr std::uint32_t kMsgUpdate = 684;       // INLMSG_D2C_GUILDBATTLE_UPDATE
    static constexpr std::uint32_t kMsgProcess = 686;      // INLMSG_D2C_GUILDBATTLE_PROCESS
    static constexpr std::uint32_t kMsgAccept = 687;       // INLMSG_D2C_GUILDBATTLE_ACCEPT
    static constexpr std::uint32_t kMsgResult = 688;       // INLMSG_D2C_GUILDBATTLE_RESULT
    static constexpr std::uint32_t kMsgBattleAction = 691; // INLMSG_C2D_GUILDBATTLE_REQUESTBATTLEACTION
    static constexpr std::int32_t kErrorNoRight = 14613;
    static constexpr std::int32_t kErrorNoGang = 14614;
    static constexpr std::int32_t kErrorFunds = 14630;
    static constexpr std::int32_t kErrorProsperity = 14631;
    static constexpr std::int32_t kReminderMs = 1000;
    static constexpr std::size_t kGangNameBytes = 35; // the accept notice's name field holds 36 with its end
    static constexpr const char* kItemLayout = "DlgGangBattle_Item.xml";

    // The challenge being composed.
    struct Request {
        std::uint8_t action = 0;
        std::uint32_t opponentId = 0;
        std::uint32_t startTime = 0; // seconds since 1970
        std::int16_t mode = 1;       // battle template id
        std::uint32_t defenderId = 0;
    };

    // Becomes the module-wide instance.
    DlgGuildBattle();
    ~DlgGuildBattle() override;
    DlgGuildBattle(const DlgGuildBattle&) = delete;
    DlgGuildBattle& operator=(const DlgGuildBattle&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void OnShow() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    int OnClearMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The opponent picked in the opponent list: the label shows the name and keeps the id; the side rule
    // runs again.
    void SetEnemyGang(const std::wstring& name, std::uint32_t guildId);
    // Open or locked form: reset and past or booked days closed when the player may challenge and no battle
    // is pending, else every form control off.
    void RefreshForm();
    // The battle list again from the data layer, reusing the row panels.
    void RebuildList();
    // The once-a-second work: start reminders of preparing battles at `now` (server seconds) and the
    // scoreboard shown exactly while a battle is fought.
    void RunReminders(std::int64_t now);
    // Login, logout or the gang gone: battles forgotten, rows and panels gone, dialogs hidden, the process
    // notice armed.
    void Clear();

    void OnDayChosen(CHUDEventArgs*);
    void OnTimeChosen(CHUDEventArgs*);
    void OnModeChosen(CHUDEventArgs*);
    void OnSideChosen(CHUDEventArgs*);
    void OnOk(CHUDEventArgs*);
    void OnChooseGang(CHUDEventArgs*);

    const Request& GetRequest() const { return request_; }
    // The row panels made since the last clear (they are kept for the next rows).
    std::size_t GetPanelCount() const { return rows_.GetCreatedCount(); }
    // The rows of the battle list, in their order.
    const std::vector<PnlGangBattleItem*>& GetRows() const { return rows_.GetUsed(); }
    bool IsProcessNoticeArmed() const { return processArmed_ != 0; }
    // The open confirmation box, or null.
    TZorMessageBox* GetConfirmBox() const { return box_; }

    struct Controls {
        CHUDLabel* m_pLblTitleEnemy = nullptr;
        CHUDLabel* m_pLblEnemyGang = nullptr;
        CHUDRadioButton* m_pRadDay[3] = {};
        CHUDRadioButton* m_pRadTime[3] = {};
        CHUDRadioButton* m_pRadMode[2] = {};
        CHUDRadioButton* m_pRadSide[2] = {};
        CHUDButton* m_pBtnOK = nullptr;
        CHUDLabel* m_pLblBail = nullptr;
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnChooseGang = nullptr;
    } m_ui;

private:
    void ResetForm();
    void CloseBookedDays();
    void UpdateOk();
    void StartReminder(std::uint32_t startTime, std::int64_t now);
    int CheckedDay() const;
    void OnClose(CHUDEventArgs*);
    void OnConfirmed(TZorMessageBox*);
    void OnConfirmCancelled(TZorMessageBox*);
    // However the box ended (a button, the end of the character's session), it is forgotten.
    void OnBoxClosed(TZorMessageBox* box);
    void CloseBox();
    void DeletePanels();

    Request request_;
    // The challenge the open confirmation asks about, and the form's resets and locks when it was asked:
    // the box does not block, and a battle list that comes meanwhile starts the form afresh or locks it.
    Request asked_;
    std::uint64_t formChanges_ = 0;
    std::uint64_t askedAtChange_ = 0;
    ListRowPool<PnlGangBattleItem> rows_;
    PerfTimer reminder_;
    int processArmed_ = 0;
    HUDWindowRef<TZorMessageBox> box_;
};

// Null while the dialog does not exist.
extern DlgGuildBattle* g_pDlgGuildBattle;
