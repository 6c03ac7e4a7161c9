// The server-list answers of the operator's pages: the input as the body of "server.html" (first byte even)
// or of "svrlevel.xml" (odd), read into servers or level descriptions over an earlier reading.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/login/ServerListAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        std::vector<ServerListEntry> servers(1);
        servers[0].id = 99;
        if (!ServerListAnswer::ParseServers(body, servers) && (servers.size() != 1 || servers[0].id != 99))
            std::abort(); // a refused answer keeps the earlier servers
        for (const ServerListEntry& s : servers) (void)(s.name.size() + s.address.size() + s.notOpenTip.size());
    } else {
        std::vector<ServerLevelEntry> levels(1);
        if (!ServerListAnswer::ParseLevels(body, levels) && levels.size() != 1) std::abort();
        for (const ServerLevelEntry& l : levels) (void)l.description.size();
    }
    return 0;
}
