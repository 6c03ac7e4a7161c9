/*
 * Keeps the account name and the line list that the login messages bring, and answers lookups by
 * index and by id. The handlers that store data read their payload into locals first, so a cut
 * message leaves the old state standing. Both line list messages go through ApplyLineList, which
 * replaces the current line and the list together. Pointers from the lookups point into the vector
 * and hold only until the next list or Clear.
 */
#include "datalayer/CLoginSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace {

// Size of one list entry on the wire, 72 bits; it must match the three reads in ApplyLineList's
// loop.
constexpr std::size_t kLineBits = 32 + 32 + 8;

} // namespace

const ServerGroupRecord* CLoginSpec::GetServerGroup(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return nullptr;
    return &lines_[static_cast<std::size_t>(index)];
}

const ServerGroupRecord* CLoginSpec::GetServerInfo(std::int32_t lineId) const {
    for (const ServerGroupRecord& line : lines_)
        if (line.lineId == lineId) return &line;
    return nullptr;
}

std::int32_t CLoginSpec::GetServerLine(std::int32_t lineId) const {
    const ServerGroupRecord* line = GetServerInfo(lineId);
    // An unlisted id gives 0, the same answer as a listed line that is closed.
    return line && line->open ? 1 : 0;
}

void CLoginSpec::Clear() {
    accountName_.clear();
    selectedLine_ = 0;
    lines_.clear();
}

void CLoginSpec::ApplyLineList(engine::MessageReader& r, const char* what) {
    // [u32 current line][u16 n][n x {u32 line id, u32 state, u8 open}]
    const auto current = static_cast<std::int32_t>(r.TakeBits(32));
    const std::uint32_t count = r.TakeBits(16);
    // Checked before the reserve, so a false count cannot ask for memory: with 100 bits left a
    // count of 1 (72 bits) passes and 2 (144) is refused.
    if (r.Overrun() || std::size_t(count) * kLineBits > r.BitSize() - r.Tell()) {
        datalayer::DataLog::Write(std::string(what) + ": line list cut short; refused");
        // A count the payload cannot hold is a cut message: read past its end so the reader says so.
        r.Seek(r.BitSize());
        r.TakeBits(1);
        return;
    }
    std::vector<ServerGroupRecord> lines;
    lines.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ServerGroupRecord line;
        line.lineId = static_cast<std::int32_t>(r.TakeBits(32));
        line.state = static_cast<std::int32_t>(r.TakeBits(32));
        line.open = static_cast<std::uint8_t>(r.TakeBits(8));
        lines.push_back(line);
    }
    selectedLine_ = current;
    lines_ = std::move(lines);
}

void CLoginSpec::RegisterIntake(datalayer::DataIntake& intake) {
    namespace msg = datalayer::msg;
    // [text account name]
    intake.On(msg::kAccountLogin, [this](engine::MessageReader& r) {
        std::string name = r.TakeString();
        if (r.Overrun()) {
            datalayer::DataLog::Write("INLMSG_S2C_ACCOUNT_LOGIN: no account name; refused");
            return;
        }
        accountName_ = std::move(name);
    });
    intake.On(msg::kAccountLogout, [this](engine::MessageReader&) { Clear(); });
    intake.On(msg::kReturnToLogin, [this](engine::MessageReader&) { Clear(); });
    intake.On(msg::kServerThreadList,
              [this](engine::MessageReader& r) { ApplyLineList(r, "INLMSG_SERVER_THREAD_LIST"); });
    intake.On(msg::kServerLineListUpdate,
              [this](engine::MessageReader& r) { ApplyLineList(r, "INLMSG_SERVER_LINE_LIST_UPDATE"); });
}
