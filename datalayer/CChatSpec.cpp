/*
 * Holds two separate kinds of state: bulletin rows loaded from a data table, and the chat line of
 * the latest message 299. Load fills the rows; the getters scan them in file order and return
 * pointers into them, so a later Load or Clear makes those pointers invalid. One-off rows are
 * handed out through a cursor that starts over with a new load.
 */
#include "datalayer/CChatSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/ReadChatMessage.h"
#include "datalayer/TemplateTableLoad.h"
#include "engine/LTMessage.h"

namespace {

constexpr const char* kDataFolder = "Data";

const datalayer::XdsRecordReader<BulletinRecord>& BulletinReader() {
    using T = BulletinRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},           {"kind", &T::kind, true},     {"text", &T::text},
        {"colorStyle", &T::colorStyle}, {"fontStyle", &T::fontStyle}, {"interval", &T::interval},
        {"standing", &T::standing},     {"oneOff", &T::oneOff},
    };
    return r;
}

bool CheckBulletin(const BulletinRecord& b, std::string& reason) {
    if (b.kind < 0 || b.kind >= BulletinRecord::kKindCount) {
        reason = "kind " + std::to_string(b.kind) + " is not 0, 1, 2 or 3";
        return false;
    }
    return true;
}

// Kind fills the high half and id the low half: kind 2 with id 5 gives 0x0000000200000005. The
// casts through uint32 keep a negative id from sign-extending over the kind bits.
std::uint64_t KeyOf(const BulletinRecord& b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.kind)) << 32) | static_cast<std::uint32_t>(b.id);
}

bool IsListed(const BulletinRecord& b) {
    return !b.standing && !b.oneOff;
}

} // namespace

void CChatSpec::Load(datalayer::DataHost& host, const std::string& ext) {
    Clear();
    datalayer::TemplateTable<BulletinRecord> table;
    table.Load(host, kDataFolder, "Bulletin", ext, BulletinReader(), &KeyOf, &CheckBulletin);
    rows_ = table.Rows();
}

void CChatSpec::Clear() {
    rows_.clear();
    nextOneOff_ = 0;
    hasHistory_ = false;
}

void CChatSpec::RegisterIntake(datalayer::DataIntake& intake) {
    constexpr std::uint32_t kChatMessage = 299; // INLMSG_CHAT_MESSAGE
    intake.On(kChatMessage, [this](engine::MessageReader& r) {
        // Dropped before parsing, so a refused message cannot leave the previous line showing as
        // the current one.
        hasHistory_ = false;
        ChatMessage line;
        if (!ReadChatMessage(line, r)) {
            datalayer::DataLog::Write("message 299: chat line malformed or cut short; refused");
            return;
        }
        history_ = std::move(line);
        hasHistory_ = true;
    });
}

const BulletinRecord* CChatSpec::GetPromptText(std::int32_t kind, std::int32_t id) const {
    for (const BulletinRecord& b : rows_)
        if (b.kind == kind && b.id == id && IsListed(b)) return &b;
    return nullptr;
}

std::vector<const BulletinRecord*> CChatSpec::GetPromptList(std::int32_t kind) const {
    std::vector<const BulletinRecord*> list;
    for (const BulletinRecord& b : rows_)
        if (b.kind == kind && IsListed(b)) list.push_back(&b);
    return list;
}

const BulletinRecord* CChatSpec::GetBulletinPage(std::int32_t kind) const {
    // A row marked both standing and one-off counts as standing: it can be found here, and
    // GetBulletin passes over it.
    for (const BulletinRecord& b : rows_)
        if (b.kind == kind && b.standing) return &b;
    return nullptr;
}

const BulletinRecord* CChatSpec::GetBulletin() {
    while (nextOneOff_ < rows_.size()) {
        // The cursor moves before the test, so skipped rows are not looked at again; once at the
        // end, further calls return null.
        const BulletinRecord& b = rows_[nextOneOff_++];
        if (b.oneOff && !b.standing) return &b;
    }
    return nullptr;
}
