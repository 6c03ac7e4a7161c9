// The operator's two server-list answers: "server.html" (a "ServerList" of "ServerInfo" elements) and
// "svrlevel.xml" (level descriptions). Both are XML; nothing in them can crash the readers.
#pragma once

#include <string>
#include <vector>

#include "game/login/ServerLevelEntry.h"
#include "game/login/ServerListEntry.h"

namespace ServerListAnswer {

// Reads the servers in answer order. False (servers untouched) when the text is no XML or has no top-level
// "ServerList". A "ServerInfo" without "id", "name", "ip" or "port" ends the list there; the servers
// before it stay. True also with no server.
bool ParseServers(const std::string& text, std::vector<ServerListEntry>& servers);

// Reads the "I" elements ("lv", "dsc") of the document's first element. False (levels untouched) when the
// text is no XML or has no element; elements without both attributes are skipped.
bool ParseLevels(const std::string& text, std::vector<ServerLevelEntry>& levels);

} // namespace ServerListAnswer
