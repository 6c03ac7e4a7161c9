// The server-list dialog of the login screen.
#pragma once

#include <cstdint>
#include <vector>

#include "game/login/ServerListEntry.h"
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

    // The chosen server: false when none is chosen or the list no longer holds it.
    bool GetSelectedServer(ServerListEntry& out) const;
    // The servers of the last answer and the chosen one (the list view fills them with the fetches).
    void SetServers(std::vector<ServerListEntry> servers) { servers_ = std::move(servers); }
    void SelectServer(std::int32_t id) { selectedId_ = id; }

private:
    std::vector<ServerListEntry> servers_;
    std::int32_t selectedId_ = -1;
    int fetches_ = 0;
    int localLevelRequests_ = 0;
};

// Null until the dialog is created.
extern DlgServerList* g_pDlgServerList;
