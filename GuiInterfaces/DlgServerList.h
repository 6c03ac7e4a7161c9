// The server-list dialog of the login screen.
#pragma once

class DlgServerList {
public:
    DlgServerList();
    ~DlgServerList();
    DlgServerList(const DlgServerList&) = delete;
    DlgServerList& operator=(const DlgServerList&) = delete;

    // Fetches "svrlevel.xml" from the client folder as the server-level answer.
    void RequestLocalServerLevels() { ++localLevelRequests_; }
    int LocalLevelRequests() const { return localLevelRequests_; }

private:
    int localLevelRequests_ = 0;
};

// Null until the dialog is created.
extern DlgServerList* g_pDlgServerList;
