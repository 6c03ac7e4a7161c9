/*
 * Mirrors the player's mail from server messages: a list of mails for both boxes, the detail of
 * one opened mail, an unread flag and a call-back address. Handlers parse into local objects first
 * and change the members once the needed data is complete. List, detail and operation answers are
 * tied together by the mail key, and operation answers then edit the list or the detail. Callers
 * receive raw pointers to records owned here, so removing a mail, a fresh list or a logout ends
 * their life.
 */
#include "datalayer/CDAOMail.h"

#include <algorithm>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kOpOpen = 2;
constexpr std::uint32_t kOpDelete = 3;
constexpr std::uint32_t kOpReturn = 4;
constexpr std::uint32_t kOpPay = 5;
constexpr std::uint32_t kOpTakeAttachment = 6;
constexpr std::uint32_t kOpTakeMoney = 7;
constexpr std::uint32_t kOpOpenAll = 8;
constexpr std::uint32_t kSuccess = 1;

// List entries, details and operation answers pass their keys through the same cut, so they still
// compare equal: a 130-byte key becomes its first 127 bytes in all three places.
std::string CutKey(std::string key) {
    if (key.size() > CDAOMail::kMaxKeyBytes) key.resize(CDAOMail::kMaxKeyBytes);
    return key;
}

} // namespace

bool CDAOMail::ReadMail(engine::MessageReader& r, MailRecord& out) {
    out.key = CutKey(r.TakeString());
    out.senderName = r.TakeString();
    out.title = r.TakeString();
    // A box number other than kSystemBox falls to the player box, so the mail stays reachable
    // through one of the two box lists.
    out.box = r.TakeBits(32) == kSystemBox ? kSystemBox : kPlayerBox;
    out.senderKind = static_cast<std::int32_t>(r.TakeBits(32));
    out.state = static_cast<std::int32_t>(r.TakeBits(32));
    out.flags = static_cast<std::int32_t>(r.TakeBits(32));
    out.lifetimeSeconds = r.TakeBits(32);
    // The lifetime is relative to the moment of reading, so the local tick count is stored beside
    // it as its starting point.
    out.arrivalMs = platform::GetTickCountMs();
    // An empty key is refused because FindMail treats it as no mail. The output may be partly
    // filled on failure, so callers pass a fresh record and discard it.
    return !r.Overrun() && !out.key.empty();
}

void CDAOMail::GetMailList(std::vector<MailRecord*>& out, int box) const {
    out.clear();
    for (const auto& mail : mails_)
        if (mail->box == box) out.push_back(mail.get());
}

std::size_t CDAOMail::Count(int box) const {
    return static_cast<std::size_t>(
        std::count_if(mails_.begin(), mails_.end(), [box](const auto& m) { return m->box == box; }));
}

MailRecord* CDAOMail::FindMail(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& mail : mails_)
        if (mail->key == key) return mail.get();
    return nullptr;
}

void CDAOMail::Add(std::unique_ptr<MailRecord> mail) {
    // A key already listed is refreshed in place: its record keeps its address and its place.
    if (MailRecord* known = FindMail(mail->key)) {
        *known = *mail;
        return;
    }
    mails_.push_back(std::move(mail));
}

// The key must not refer to a string inside a record held here: the erase would destroy it while
// it is still being compared. The opened detail goes along with its mail.
void CDAOMail::Remove(const std::string& key) {
    mails_.erase(std::remove_if(mails_.begin(), mails_.end(), [&key](const auto& m) { return m->key == key; }),
                 mails_.end());
    if (detail_ && detail_->key == key) detail_.reset();
}

bool CDAOMail::ReadOperation(engine::MessageReader& r, std::uint32_t& op, std::uint32_t& result, std::string& key) {
    op = r.TakeBits(32);
    result = r.TakeBits(32);
    key = CutKey(r.TakeString());
    return !r.Overrun();
}

void CDAOMail::ApplyOperation(std::uint32_t op, std::uint32_t result, const std::string& key) {
    // Taken attachments stay in the detail: slot objects point at its records, and the viewer empties the
    // slots the answer names.
    if (op == kOpTakeAttachment) return;
    // A failed operation changes nothing here. Past this point the mail may still be null, when
    // the answer names a key that is not listed.
    if (result != kSuccess) return;
    MailRecord* mail = FindMail(key);
    switch (op) {
    case kOpOpen:
        // The change goes from unread to read only, so a mail in another state keeps it when
        // opened.
        if (mail && mail->state == MailRecord::kUnread) mail->state = MailRecord::kRead;
        break;
    case kOpDelete:
    case kOpReturn:
        Remove(key);
        break;
    case kOpPay:
        if (mail) mail->state = MailRecord::kRead;
        break;
    case kOpTakeMoney:
        // The money is held in the detail, not in the list record, and the detail may by now
        // belong to another mail, hence the key comparison.
        if (detail_ && detail_->key == key) detail_->money = 0;
        break;
    case kOpOpenAll:
        // The key plays no part in this operation; unread mails of both boxes are marked.
        for (auto& m : mails_)
            if (m->state == MailRecord::kUnread) m->state = MailRecord::kRead;
        break;
    default:
        break;
    }
}

void CDAOMail::Clear() {
    mails_.clear();
    detail_.reset();
    callUrl_.clear();
    callUrlId_ = 0;
    newMail_ = false;
}

void CDAOMail::RegisterIntake(datalayer::DataIntake& intake) {
    // | [u8 unread mail][u16 n][n x mail]: both boxes afresh. The whole list is read first: a cut or
    // malformed one changes nothing.
    intake.On(msg::kMailListInit, [this](engine::MessageReader& r) {
        const bool unread = r.TakeBits(8) != 0;
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 614: mail list empty; refused");
            return;
        }
        std::vector<std::unique_ptr<MailRecord>> list;
        if (!r.AtEnd()) { // else the old form without a list
            const unsigned n = r.TakeBits(16);
            for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount && !r.Overrun(); ++i) {
                auto mail = std::make_unique<MailRecord>();
                if (!ReadMail(r, *mail)) {
                    datalayer::DataLog::Write("message 614: mail list too short; refused");
                    return;
                }
                list.push_back(std::move(mail));
            }
            // Catches a count that was itself cut: the loop above then does not run at all, and
            // the list would otherwise pass as empty.
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 614: mail list too short; refused");
                return;
            }
        }
        newMail_ = unread;
        mails_.clear();
        // Going through Add merges repeated keys: if a key comes twice, one record remains, at the
        // first one's place with the second one's content.
        for (auto& mail : list) Add(std::move(mail));
    });
    // | [mail]: one mail more, at the end of its box.
    intake.On(msg::kMailListAdd, [this](engine::MessageReader& r) {
        auto mail = std::make_unique<MailRecord>();
        if (!ReadMail(r, *mail)) {
            datalayer::DataLog::Write("message 615: mail too short; refused");
            return;
        }
        newMail_ = true;
        Add(std::move(mail));
    });
    // | [text key][text body][u8 currency][u32 money][u8 n (<= 7)][n x item]
    intake.On(msg::kMailDetailResponse, [this](engine::MessageReader& r) {
        auto detail = std::make_unique<MailDetailRecord>();
        detail->key = CutKey(r.TakeString());
        detail->body = r.TakeString();
        detail->currencyType = static_cast<std::uint8_t>(r.TakeBits(8));
        detail->money = r.TakeBits(32);
        const unsigned n = r.TakeBits(8);
        // The count is checked before any item is read, so a bad count cannot drive the loop past
        // the attachment limit.
        if (r.Overrun() || n > MailDetailRecord::kMaxAttachments) {
            datalayer::DataLog::Write("message 616: mail detail malformed; refused");
            return;
        }
        for (unsigned i = 0; i < n; ++i) {
            ItemInstanceRecord item;
            if (!datalayer::PayloadCodec::ReadItem(r, item)) {
                datalayer::DataLog::Write("message 616: attachment too short; refused");
                return;
            }
            detail->attachments.push_back(std::move(item));
        }
        // Replaced only after the last attachment was read, so a refused message leaves the
        // earlier detail open. Pointers into the earlier detail end here.
        detail_ = std::move(detail);
    });
    // [u32 operation][u32 result][text key, at most 127 bytes] | [u8 unread mail left]
    intake.On(msg::kMailOperateResponse, [this](engine::MessageReader& r) {
        std::uint32_t op = 0, result = 0;
        std::string key;
        if (!ReadOperation(r, op, result, key)) return;
        ApplyOperation(op, result, key);
        // This byte follows the key, so it can be read only after ReadOperation. It is optional:
        // when it is absent the operation still counts and the unread flag stays as it was.
        const bool unread = r.TakeBits(8) != 0;
        if (!r.Overrun()) newMail_ = unread;
    });
    // | [u32 call id][text url]
    intake.On(msg::kClientCallUrlNotify, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        std::string url = r.TakeString();
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 622: call-back notice too short; refused");
            return;
        }
        // Id and address are set together after the length check, so a cut notice cannot pair a
        // new id with an old address.
        callUrlId_ = id;
        callUrl_ = std::move(url);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
