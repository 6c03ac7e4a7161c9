// The account logged in and the lines of its server. Filled from the account login (the account name)
// and the line lists; cleared on account logout and on the return to the login dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ServerGroupRecord.h"

namespace datalayer {
class DataIntake;
}
namespace engine {
class MessageReader;
}

class CLoginSpec {
public:
    // The account name as the server confirmed it (8-bit text); empty before a login.
    const std::string& GetAccountName() const { return accountName_; }
    // The id of the line the account is on (0 before a line list came).
    std::int32_t GetSelectedServer() const { return selectedLine_; }
    std::int32_t GetServerGroupCount() const { return static_cast<std::int32_t>(lines_.size()); }
    // The line at that index of the list, or null.
    const ServerGroupRecord* GetServerGroup(std::int32_t index) const;
    // The line with that id, or null.
    const ServerGroupRecord* GetServerInfo(std::int32_t lineId) const;
    // Non-zero when the line with that id is listed and may be entered.
    std::int32_t GetServerLine(std::int32_t lineId) const;

    void Clear();
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    void ApplyLineList(engine::MessageReader& r, const char* what);

    std::string accountName_;
    std::int32_t selectedLine_ = 0;
    std::vector<ServerGroupRecord> lines_;
};
