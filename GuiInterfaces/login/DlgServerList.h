// The server list, the first dialog of the login screen: fetches the operator's server list and the server
// level descriptions on web queries polled while it draws, shows the servers, remembers the last one and hands
// over to the login dialog once the player confirms a server. Every later step of the login road asks it which
// server was chosen. It also relays the account and player session messages and loads the account profile.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "game/login/ServerLevelEntry.h"
#include "game/login/ServerListEntry.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"
#include "services/web/WebQuery.h"

class CHUDButton;
class CHUDLabel;
class CHUDListView;
class CHUDEventArgs;
class CHUDItemEventArgs;
class IntervalTimer;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgServerList : public CHUDDialog {
public:
    static constexpr std::uint32_t kRefreshMs = 300000;
    static constexpr long kListTimeoutSeconds = 300;

    // Becomes the module-wide instance.
    DlgServerList();
    ~DlgServerList() override;
    DlgServerList(const DlgServerList&) = delete;
    DlgServerList& operator=(const DlgServerList&) = delete;

    int OnInitDialog() override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Refreshes the list: (re)starts the refresh timer and requests both answers anew.
    void StartFetching();
    // Each skipped while its fetch runs; without a region address a box tells so and nothing starts.
    void RequestServerList();
    void RequestServerLevels();
    // Fetches "svrlevel.xml" of the client folder as the server-level answer (console "TestSvrLevel").
    void RequestLocalServerLevels();

    // The chosen server: the selected row's, or the remembered one after the last-server button.
    bool GetSelectedServer(ServerListEntry& out) const;

    // Collect finished fetches (from Draw).
    void PollServerListThread();
    void PollServerLevelThread();

    void FillList();
    void ApplyLevelTooltips();
    // Tells the player in the dialog why no server is listed: the searching label shows the string of
    // that key.
    void ShowListProblem(const char* key) const;
    void OnOk();
    void OnLastServer();
    void SaveLastServer();
    // The account profile of the chosen server and the logged-in account (made from the defaults once).
    void LoadAccountProfile();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The script functions "InitServerThread" and "SendSelServerThread", on the line dialog of the
    // character screens. The first fills it and selects the line remembered as "LastServerThread" in the
    // account profile (row 0 without one); the second sends INLMSG_SERVER_THREAD_CONFIRM with the selected
    // line and remembers it. Each answers 1, or 0 without the dialog (or, for the second, without a
    // selected line).
    int InitServerThreadImpl();
    int SendSelServerThreadImpl();

    // Workload column: text key and colour style (values outside 0-5 read as 0).
    static const char* WorkloadTextKey(std::int32_t workload);
    static int WorkloadColorStyle(std::int32_t workload);
    // Background style of the new-mark picture (0: none).
    static int NewMarkBGStyle(std::int32_t newMark);
    // The list address: the root, "server.html" and the time in seconds between double quotes.
    static std::string MakeListUrl(const std::string& root, std::time_t now);

    const std::vector<ServerListEntry>& GetServers() const { return servers_; }
    const std::vector<ServerLevelEntry>& GetLevels() const { return levels_; }
    bool IsListFetchRunning() const { return listQuery_.IsBusy(); }
    bool IsLevelFetchRunning() const { return levelQuery_.IsBusy(); }
    std::int32_t GetRememberedId() const { return rememberedId_; }
    bool IsUsingRemembered() const { return useRemembered_; }
    // The open confirmation or not-open box, or null.
    TZorMessageBox* GetPendingBox() const { return pendingBox_; }

    struct Controls {
        CHUDListView* m_pLstvList = nullptr;
        CHUDLabel* m_pLblSearching = nullptr;
        CHUDButton* m_pBtnOK = nullptr;
        CHUDButton* m_pBtnRefresh = nullptr;
        CHUDButton* m_pBtnLastSvr = nullptr;
    } m_ui;

private:
    // The region root ("env_region_tag", else the province's address); empty after the missing-address box.
    std::string RegionRoot(const char* missingKey) const;
    void AddServerRow(const ServerListEntry& entry);
    const ServerListEntry* FindServer(std::int32_t id) const;
    // Shows the not-open box for a server of workload 5; true when it did.
    bool CheckServerOpen(const ServerListEntry& entry);
    void ShowConfirmation();
    // Selects the remembered server's row and ends the last-server choice (kept while the row is missing).
    void SelectRememberedServer();
    void OnOkClick(CHUDEventArgs*);
    void OnRefreshClick(CHUDEventArgs*);
    void OnLastServerClick(CHUDEventArgs*);
    void OnRowDoubleClick(CHUDItemEventArgs*);
    void OnRefreshTimer(IntervalTimer*);
    void OnConfirmOk(TZorMessageBox*);
    void OnNotOpenOk(TZorMessageBox*);
    void OnBoxClosed(TZorMessageBox*);

    std::vector<ServerListEntry> servers_;
    std::vector<ServerLevelEntry> levels_;
    std::string listAnswer_;
    std::string listUrl_;     // the address the last server list query asked
    bool rootFromTag_ = false; // that address's root came from "env_region_tag"
    WebQuery listQuery_;
    WebQuery levelQuery_;
    IntervalTimer* refreshTimer_ = nullptr;
    std::int32_t rememberedId_ = -1;
    bool useRemembered_ = false;
    HUDWindowRef<TZorMessageBox> pendingBox_;
};

// Null until the dialog is created.
extern DlgServerList* g_pDlgServerList;
