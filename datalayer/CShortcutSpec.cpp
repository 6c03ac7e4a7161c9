/*
 * Keeps the shortcut bar as a flat list holding at most one entry per slot, plus the current
 * stance, both driven by server messages. List messages are decoded completely into a temporary
 * vector before SetShortcut applies them, so a cut payload leaves the bar as it was. The full-bar
 * message empties the entries first, the swap confirmation merges into them, and logout resets
 * both.
 */
#include "datalayer/CShortcutSpec.h"

#include <algorithm>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint8_t kRemoveKind = 255;

// [u16 n][n x {i8 slot, u8 kind, u32 id}]; false (and a log line) when the payload is cut short.
bool ReadEntries(engine::MessageReader& r, std::uint32_t id, std::vector<ShortcutEntry>& out) {
    const unsigned n = r.TakeBits(16);
    if (r.Overrun()) return false;
    // A count above the cap is not refused: the first kMaxListCount entries are taken and the rest
    // stay unread.
    for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
        ShortcutEntry entry;
        entry.slot = static_cast<std::int8_t>(r.TakeBits(8));
        entry.kind = static_cast<std::uint8_t>(r.TakeBits(8));
        entry.id = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message " + std::to_string(id) + ": shortcut list too short; refused");
            return false;
        }
        out.push_back(entry);
    }
    return true;
}

} // namespace

void CShortcutSpec::SetShortcut(const ShortcutEntry& entry) {
    // Erasing before appending keeps slots unique but moves a changed slot to the end: setting
    // slot 2 in 1, 2, 3 gives 1, 3, 2.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const ShortcutEntry& e) { return e.slot == entry.slot; }),
                   entries_.end());
    if (entry.kind != kRemoveKind) entries_.push_back(entry);
}

void CShortcutSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // The whole bar.
    intake.On(msg::kSpellShortcuts, [this](engine::MessageReader& r) {
        std::vector<ShortcutEntry> list;
        if (!ReadEntries(r, msg::kSpellShortcuts, list)) return;
        // Cleared only once the read has succeeded.
        entries_.clear();
        for (const ShortcutEntry& e : list) SetShortcut(e);
    });
    // The entries a confirmed swap changed.
    intake.On(msg::kSpellSetShortcutConfirm, [this](engine::MessageReader& r) {
        std::vector<ShortcutEntry> list;
        if (!ReadEntries(r, msg::kSpellSetShortcutConfirm, list)) return;
        for (const ShortcutEntry& e : list) SetShortcut(e);
    });
    // [u32 stance]
    intake.On(msg::kSpellChangePose, [this](engine::MessageReader& r) {
        const auto stance = static_cast<std::int32_t>(r.TakeBits(32));
        if (!r.Overrun()) stance_ = stance;
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        entries_.clear();
        stance_ = 1;
    });
}
