// The server-list dialog of the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgServerList : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgServerList();
    ~DlgServerList() override;
    DlgServerList(const DlgServerList&) = delete;
    DlgServerList& operator=(const DlgServerList&) = delete;

    // Refreshes the list: fetches the server list and the server levels anew.
    void StartFetching() { ++fetches_; }
    int Fetches() const { return fetches_; }

    // Fetches "svrlevel.xml" from the client folder as the server-level answer.
    void RequestLocalServerLevels() { ++localLevelRequests_; }
    int LocalLevelRequests() const { return localLevelRequests_; }

private:
    int fetches_ = 0;
    int localLevelRequests_ = 0;
};

// Null until the dialog is created.
extern DlgServerList* g_pDlgServerList;
