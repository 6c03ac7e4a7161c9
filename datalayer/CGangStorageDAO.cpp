/*
 * Keeps the client's copy of the gang storage, filled from server messages and read through
 * getters that answer null, zero or an empty list for what has not come. RegisterIntake ties one
 * handler to each message. A handler reads its payload into locals, checks it for an overrun and
 * only then writes the members, so a short message leaves the earlier state as it was. Titles with
 * rights, item lists and daily counts sit in separate maps under the same area key, and each can
 * arrive without the others. Leaving the gang or logging out resets the whole object through
 * Clear.
 */
#include "datalayer/CGangStorageDAO.h"

#include <string>
#include <utility>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::size_t kLogNameBytes = 35; // the record's name field holds 36 bytes with its end

// The high byte is the page and the low byte the side: 0x0301 is page 3, right area, and passes,
// while 0x0700 (page 7) and 0x0002 (side 2) fail. Code that shifts by a key relies on this check
// having been made first.
bool ValidKey(std::uint16_t key) {
    return (key >> 8) < CGangStorageDAO::kPages && (key & 0xFF) <= 1;
}

// Fills exactly kPosts entries, so the array passed in must hold that many. It does not test for
// an overrun itself; the caller must do that before using the values.
void ReadRights(engine::MessageReader& r, GangStorageRight* rights) {
    for (int post = 0; post < CGangStorageDAO::kPosts; ++post) {
        rights[post].minDevotion = static_cast<std::int32_t>(r.TakeBits(32));
        rights[post].quota = static_cast<std::int32_t>(r.TakeBits(32));
    }
}

// [u16 n][n x kinded item]; false (and a log line naming the message) for a cut or oversized list.
bool ReadItems(engine::MessageReader& r, std::uint32_t id, std::vector<GangStorageItem>& out) {
    const unsigned n = r.TakeBits(16);
    // The count is checked before the vector is sized by it, so a bad count cannot cause a large
    // allocation.
    if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
        datalayer::DataLog::Write("message " + std::to_string(id) + ": item list cut or too long; ignored");
        return false;
    }
    std::vector<GangStorageItem> items(n);
    for (GangStorageItem& item : items) {
        if (!datalayer::PayloadCodec::ReadKindedItem(r, item)) {
            datalayer::DataLog::Write("message " + std::to_string(id) + ": item list too short; ignored");
            return false;
        }
    }
    // The caller's list is touched only after the last item was read, so a failure halfway leaves
    // it alone. A count of 0 succeeds with an empty list, which means loaded but empty.
    out = std::move(items);
    return true;
}

std::string CutName(std::string name) {
    if (name.size() > kLogNameBytes) name.resize(kLogNameBytes);
    return name;
}

} // namespace

// The lookup does not insert, so asking for an unnamed area leaves the map unchanged. The pointer
// aims into the map: later messages change the area in place, and Clear ends its life.
const GangStorageArea* CGangStorageDAO::GetArea(std::uint16_t key) const {
    auto it = areas_.find(key);
    return it == areas_.end() ? nullptr : &it->second;
}

// An empty list and null differ here: empty means the area was loaded and holds nothing, null
// means no list has come. Pointers to single items do not outlast the next change to that area's
// list.
const std::vector<GangStorageItem>* CGangStorageDAO::GetAreaItems(std::uint16_t key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &it->second;
}

// Each page owns two neighbouring bits, left then right: page 3 reads bits 6 and 7. A page out of
// range reports both areas closed, and the early return also keeps the shift in range.
void CGangStorageDAO::GetPageAreasOpen(int page, int& leftOpen, int& rightOpen) const {
    leftOpen = rightOpen = 0;
    if (page < 0 || page >= kPages) return;
    leftOpen = (areasOpen_ >> (page * 2)) & 1;
    rightOpen = (areasOpen_ >> (page * 2 + 1)) & 1;
}

std::int32_t CGangStorageDAO::GetItemsTakenToday(std::uint16_t key) const {
    auto it = itemsTaken_.find(key);
    return it == itemsTaken_.end() ? 0 : it->second;
}

// The pointers aim at the stored records, so they hold only until that log is replaced or Clear
// runs. Fetch them anew after an update rather than keeping them.
std::vector<const GangStorageLogRecord*> CGangStorageDAO::Pointers(const std::vector<GangStorageLogRecord>& log) {
    std::vector<const GangStorageLogRecord*> out;
    out.reserve(log.size());
    for (const GangStorageLogRecord& record : log) out.push_back(&record);
    return out;
}

// Assigning a fresh object gives each member its default again, including fields added later. The
// object's address stays the same, so the handlers that captured it go on working.
void CGangStorageDAO::Clear() {
    *this = CGangStorageDAO();
}

// The handlers capture this object by address, so it must stay in place and alive for as long as
// the intake can call them.
void CGangStorageDAO::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 bank balance][u8 enabled pages, bit per page][u16 opened areas, bit page * 2 + side]
    // [7 x {i32 minimum devotion, i32 daily money quota}] the bank's rights by post.
    intake.On(msg::kGangStorHeaderNotify, [this](engine::MessageReader& r) {
        const std::uint32_t balance = r.TakeBits(32);
        const std::uint32_t pages = r.TakeBits(8);
        const std::uint32_t open = r.TakeBits(16);
        GangStorageRight rights[kPosts];
        ReadRights(r, rights);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 576: storage header too short; ignored");
            return;
        }
        balance_ = balance;
        // The masks keep the bits that have a meaning: 7 for the pages and 14 for the areas, two
        // per page.
        pagesEnabled_ = pages & 0x7F;
        areasOpen_ = open & 0x3FFF;
        for (int post = 0; post < kPosts; ++post) bankRights_[post] = rights[post];
        hasHeader_ = true;
    });
    // [u16 area key][text title][7 x right][u16 n][n x kinded item]: the area named, its items loaded.
    intake.On(msg::kGangStorAreaInit, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        GangStorageArea area;
        area.title = r.TakeString();
        ReadRights(r, area.rights);
        std::vector<GangStorageItem> items;
        if (r.Overrun() || !ValidKey(key)) {
            datalayer::DataLog::Write("message 577: area record too short or no such area; ignored");
            return;
        }
        // ReadItems writes its own log line. Both maps are set only after it succeeds, so title,
        // rights and items of an area change together or not at all.
        if (!ReadItems(r, msg::kGangStorAreaInit, items)) return;
        areas_[key] = std::move(area);
        items_[key] = std::move(items);
    });
    // [u16 area key][u16 n][n x kinded item]: the area's items replaced whole.
    intake.On(msg::kGangStorAreaItemUpdate, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        std::vector<GangStorageItem> items;
        if (r.Overrun() || !ValidKey(key)) {
            datalayer::DataLog::Write("message 578: no such area; ignored");
            return;
        }
        if (ReadItems(r, msg::kGangStorAreaItemUpdate, items)) items_[key] = std::move(items);
    });
    // [u8 log: 0 items, 1 money][u16 n][n x {u32 time, text name, i32 title, i32 op, i32 item template,
    // i32 count, i64 money}]: that log replaced whole.
    intake.On(msg::kGangStorRecordNotify, [this](engine::MessageReader& r) {
        const std::uint32_t kind = r.TakeBits(8);
        const unsigned n = r.TakeBits(16);
        // The kind is checked here because the choice of log at the end treats anything but 0 as
        // the money log.
        if (r.Overrun() || kind > 1 || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 579: log head malformed; ignored");
            return;
        }
        std::vector<GangStorageLogRecord> log(n);
        for (GangStorageLogRecord& record : log) {
            record.time = r.TakeBits(32);
            record.name = CutName(r.TakeString());
            record.title = static_cast<std::int32_t>(r.TakeBits(32));
            record.op = static_cast<std::int32_t>(r.TakeBits(32));
            record.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
            record.itemCount = static_cast<std::int32_t>(r.TakeBits(32));
            record.money = static_cast<std::int64_t>(r.TakeBits64(64));
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 579: log too short; ignored");
            return;
        }
        (kind == 0 ? itemLog_ : moneyLog_) = std::move(log);
    });
    // [i64 money taken today][u16 n][n x {u16 area key, i32 items taken today}]: the counts replaced whole.
    intake.On(msg::kGangStorQuotaNotify, [this](engine::MessageReader& r) {
        const auto money = static_cast<std::int64_t>(r.TakeBits64(64));
        const unsigned n = r.TakeBits(16);
        std::map<std::uint16_t, std::int32_t> taken;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
            // If a key comes twice, the later count wins. An area missing from the list falls back
            // to 0, since the whole map is replaced.
            taken[key] = static_cast<std::int32_t>(r.TakeBits(32));
        }
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 581: quota list too short; ignored");
            return;
        }
        moneyTaken_ = money;
        itemsTaken_ = std::move(taken);
    });
    // [i64 money taken today].
    intake.On(msg::kGuildStoreMoneyQuota, [this](engine::MessageReader& r) {
        const auto money = static_cast<std::int64_t>(r.TakeBits64(64));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 582: empty payload; ignored");
            return;
        }
        moneyTaken_ = money;
    });
    // [u16 area key][i32 items taken today].
    intake.On(msg::kGuildStoreItemQuota, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        const auto taken = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 583: payload too short; ignored");
            return;
        }
        itemsTaken_[key] = taken;
    });
    // [u16 area key][text title].
    intake.On(msg::kGangStorTitleUp, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        std::string title = r.TakeString();
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 584: payload too short; ignored");
            return;
        }
        // A title for an area not yet named is dropped rather than creating an entry, so GetArea
        // does not return an area whose rights never came.
        auto it = areas_.find(key);
        if (it != areas_.end()) it->second.title = std::move(title);
    });
    // [u16 area key]: the area was opened; its items are loaded on request.
    intake.On(msg::kGangStorAreaOpen, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        if (r.Overrun() || !ValidKey(key)) {
            datalayer::DataLog::Write("message 585: no such area; ignored");
            return;
        }
        // Key 0x0301 sets bit 3 * 2 + 1 = 7, the bit GetPageAreasOpen reads for the right side of
        // page 3. The other areas keep their state, and ValidKey has limited the shift to 13.
        areasOpen_ |= 1u << ((key >> 8) * 2 + (key & 0xFF));
    });
    // [u8 result]; on 1 [7 x right]: the bank's rights replaced.
    intake.On(msg::kGangStorBankAuth, [this](engine::MessageReader& r) {
        if (r.TakeBits(8) != 1) return;
        GangStorageRight rights[kPosts];
        ReadRights(r, rights);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 586: rights too short; ignored");
            return;
        }
        // The header flag is not set here, so GetBankRights stays null until the header itself has
        // arrived.
        for (int post = 0; post < kPosts; ++post) bankRights_[post] = rights[post];
    });
    // [u8 result][u16 area key]; on 1 [7 x right]: the area's rights replaced.
    intake.On(msg::kGangStorItemAuth, [this](engine::MessageReader& r) {
        if (r.TakeBits(8) != 1) return;
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        GangStorageRight rights[kPosts];
        ReadRights(r, rights);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 587: rights too short; ignored");
            return;
        }
        auto it = areas_.find(key);
        if (it == areas_.end()) return;
        for (int post = 0; post < kPosts; ++post) it->second.rights[post] = rights[post];
    });
    // [u32 bank balance].
    intake.On(msg::kGangStorDepositMoney, [this](engine::MessageReader& r) {
        const std::uint32_t balance = r.TakeBits(32);
        if (!r.Overrun()) balance_ = balance;
    });
    // [u32 bank balance][i64 money taken today].
    intake.On(msg::kGangStorWithdrawMoney, [this](engine::MessageReader& r) {
        const std::uint32_t balance = r.TakeBits(32);
        const auto money = static_cast<std::int64_t>(r.TakeBits64(64));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 589: payload too short; ignored");
            return;
        }
        // Balance and daily total are stored together after the check, so a cut message cannot
        // update one without the other.
        balance_ = balance;
        moneyTaken_ = money;
    });
    // [u16 area key][u32 slot taken][u8 result]: on 1 the item of that slot leaves the area.
    intake.On(msg::kGangStorWithdrawItem, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::uint16_t>(r.TakeBits(16));
        const std::uint32_t slot = r.TakeBits(32);
        const std::uint32_t result = r.TakeBits(8);
        if (r.Overrun() || result != 1) return;
        auto it = items_.find(key);
        if (it == items_.end()) return;
        std::vector<GangStorageItem>& items = it->second;
        for (auto item = items.begin(); item != items.end(); ++item) {
            // The slot is matched against the item's own slot number, not its position in the
            // list, because erasing shifts positions. Erasing also invalidates the iterator, so
            // the loop must stop right there. The daily count is not touched; it comes with its
            // own messages.
            if (item->item.slot == slot) {
                items.erase(item);
                break;
            }
        }
    });
    // The storage belongs to the gang, so nothing of it may remain for a later gang or, after a
    // logout, for the next character.
    intake.On(msg::kGangLeave, [this](engine::MessageReader&) { Clear(); });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
