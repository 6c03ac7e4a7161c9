/*
 * Keeps the local character's spell book in step with the server and answers look-ups by pose,
 * group and book position. A book message is read into a temporary list first and then replaces
 * learned_ and order_ together, while LearnSpell adds or updates a single spell. Both keep the
 * same ids in learned_ and order_, since the readers walk order_ and fetch with learned_.at(),
 * which throws on a missing id. Template data comes from g_pDataTemplate, which may be null.
 */
#include "datalayer/CSpellSpec.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/SpellTemplate.h"
#include "engine/LTMessage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"

namespace msg = datalayer::msg;

namespace {
} // namespace

const SpellTemplate* CSpellSpec::GetPoseSpell(int pose) const {
    if (!g_pDataTemplate || pose < 0) return nullptr;
    for (std::int32_t id : order_) {
        // A learned spell may have no template; it stays in the book but cannot match a pose.
        const SpellTemplate* s = g_pDataTemplate->GetSpellTemplate(id);
        if (s && s->pose == pose) return s;
    }
    // Only the default attacks stand without the book: every character has them.
    if (pose > 1) return nullptr;
    // Profession 0 is the no-profession list, and it also stands in while there is no local player
    // record.
    std::int32_t profession = 0;
    if (g_pServerObjectMgr)
        if (const PlayerRecord* p = g_pServerObjectMgr->GetLocalPlayerRecord())
            profession = p->Attr(PlayerRecord::kProfession);
    std::vector<const SpellTemplate*> spells;
    // The profession's own spells are tried before the general ones. For profession 3 the passes
    // are 3, then 0; for profession 0 the break below ends the loop after one pass, so the same
    // list is not searched twice.
    for (std::int32_t prof : {profession, 0}) {
        g_pDataTemplate->GetProfessionSpellList(spells, prof);
        for (const SpellTemplate* s : spells)
            if (s->pose == pose) return s;
        if (prof == 0) break;
    }
    return nullptr;
}

std::uint32_t CSpellSpec::GetSpellGroup(std::int32_t spellId) const {
    if (!g_pDataTemplate) return 0;
    const SpellTemplate* spell = g_pDataTemplate->GetSpellTemplate(spellId);
    return spell ? static_cast<std::uint32_t>(spell->spellKind) : 0;
}

void CSpellSpec::LearnSpell(std::int32_t spellId, std::int32_t level, std::int32_t flag, std::int32_t proficiency) {
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
    LearnedSpell entry;
    entry.spellId = spellId;
    entry.level = level;
    entry.flag = flag;
    // Without a template the position becomes 0, whereas a book message brings its own position.
    entry.bookPosition = spell ? spell->bookPosition : 0;
    entry.proficiency = proficiency;
    // This test must come before the assignment below, which inserts the id and would make every
    // spell look known already.
    if (learned_.count(spellId) == 0) order_.push_back(spellId);
    learned_[spellId] = entry;
    // SetDiggingTime writes only to level entries that exist, so one is made here. An entry
    // already there keeps its digging time, and entries of other levels of the spell stay too.
    SpellLevelInfo& info = levels_[{spellId, level}];
    info.spellId = spellId;
    info.level = level;
}

const LearnedSpell* CSpellSpec::GetLearnedSpellAt(std::int32_t bookPosition) const {
    for (std::int32_t id : order_) {
        const LearnedSpell& entry = learned_.at(id);
        if (entry.bookPosition == bookPosition) return &entry;
    }
    return nullptr;
}

void CSpellSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x {u32 spell id, i32 book position, u32 level, u32 proficiency}]: every learned spell, in
    // the book's order. The message's book position stands (a spell without a template keeps it).
    const auto takeBook = [this](std::uint32_t id, engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        std::vector<LearnedSpell> list;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            LearnedSpell entry;
            entry.spellId = static_cast<std::int32_t>(r.TakeBits(32));
            entry.bookPosition = static_cast<std::int32_t>(r.TakeBits(32));
            entry.level = static_cast<std::int32_t>(r.TakeBits(32));
            entry.proficiency = static_cast<std::int32_t>(r.TakeBits(32));
            // Returning here leaves the old book whole, because nothing has been written to the
            // members yet.
            if (r.Overrun()) {
                datalayer::DataLog::Write("message " + std::to_string(id) + ": spell book too short; refused");
                return;
            }
            list.push_back(entry);
        }
        // Only the book is replaced: levels_ and cooling_ stay, so a book change does not end
        // running cool-downs or lose digging times.
        learned_.clear();
        order_.clear();
        for (const LearnedSpell& entry : list) {
            // A repeated id keeps its first place but takes its last record: ids 5, 9, 5 give the
            // order 5, 9 with the third record's level for 5.
            if (learned_.count(entry.spellId) == 0) order_.push_back(entry.spellId);
            learned_[entry.spellId] = entry;
            SpellLevelInfo& info = levels_[{entry.spellId, entry.level}];
            info.spellId = entry.spellId;
            info.level = entry.level;
        }
    };
    // Each handler holds its own copy of takeBook, as the local one ends with this method; the id
    // serves only the log text.
    intake.On(msg::kSpellBook, [takeBook](engine::MessageReader& r) { takeBook(msg::kSpellBook, r); });
    intake.On(msg::kSpellBookChange, [takeBook](engine::MessageReader& r) { takeBook(msg::kSpellBookChange, r); });
    // [u32 spell id] | [f32 whole s][f32 remaining s]: a spell's cool-down (without the two values it stays).
    intake.On(msg::kCoolSpell, [this](engine::MessageReader& r) {
        const auto spellId = static_cast<std::int32_t>(r.TakeBits(32));
        const float total = datalayer::PayloadCodec::ReadF32(r);
        const float remaining = datalayer::PayloadCodec::ReadF32(r);
        // A NaN remaining time would fall into the erase branch of SetSpellCooling, and an
        // infinite one would be stored as a cool-down without end, so neither gets that far.
        if (r.Overrun() || !std::isfinite(total) || !std::isfinite(remaining)) return;
        // The message gives the whole time first, but SetSpellCooling takes the remaining time
        // first.
        SetSpellCooling(spellId, remaining, total);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { ClearLearnedSpells(); });
}
