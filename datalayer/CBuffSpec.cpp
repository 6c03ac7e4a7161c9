/*
 * Keeps one buff list per object id, fed by server messages, and answers whether an object carries
 * a buff by buff id or by effect kind. The lookups go through GetObjectBuffs, and those for the
 * local character first get its id from g_pServerObjectMgr. Handlers change an object's vector in
 * place instead of swapping in another, so a pointer to a list stays good until logout clears the
 * map. A pointer to a single BuffInstance does not: any change to its list can move or overwrite
 * it.
 */
#include "datalayer/CBuffSpec.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/ReadBuffInstance.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;


const std::vector<BuffInstance>* CBuffSpec::GetObjectBuffs(std::uint64_t id) const {
    auto it = buffs_.find(id);
    // An emptied list gives null just like an unknown object, so callers that get a list can count
    // on at least one buff.
    return it == buffs_.end() || it->second->empty() ? nullptr : it->second.get();
}

const std::vector<BuffInstance>* CBuffSpec::GetBuffList() const {
    // Both the manager and its local player record must exist before the id is used; until then
    // the answer is the same null as for no buffs.
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetLocalPlayerRecord()) return nullptr;
    return GetObjectBuffs(g_pServerObjectMgr->GetLocalPlayerId());
}

const BuffInstance* CBuffSpec::ObjectHasBuff(std::uint64_t id, std::int32_t buffId) const {
    if (const auto* list = GetObjectBuffs(id))
        for (const BuffInstance& b : *list)
            if (b.buffId == buffId) return &b;
    return nullptr;
}

bool CBuffSpec::ObjectHasBuffKind(std::uint64_t id, std::int32_t kind) const {
    if (const auto* list = GetObjectBuffs(id))
        for (const BuffInstance& b : *list)
            if (b.effect && b.effect->effectKind == kind) return true;
    return false;
}

bool CBuffSpec::LocalHasBuffKind(std::int32_t kind) const {
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetLocalPlayerRecord()) return false;
    return ObjectHasBuffKind(g_pServerObjectMgr->GetLocalPlayerId(), kind);
}

void CBuffSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u64 object id][u16 count][count x buff]: the object's whole buff list
    intake.On(msg::kCharBuffs, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        std::vector<BuffInstance> list;
        // A count above the bound is not refused: the first kMaxListCount buffs are kept and the
        // rest stay unread.
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            BuffInstance b;
            if (!ReadBuffInstance(r, b)) {
                datalayer::DataLog::Write("message 340: buff list too short; ignored");
                // Leaves before buffs_ is touched, so the object keeps its previous list.
                return;
            }
            list.push_back(b);
        }
        auto& slot = buffs_[id];
        if (!slot) slot = std::make_unique<std::vector<BuffInstance>>();
        *slot = std::move(list);
    });
    // [u64 object id][u8 operation: 1 add or replace, 0 remove][buff | u32 buff id]
    intake.On(msg::kBuffUpdate, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        const unsigned op = r.TakeBits(8);
        if (r.Overrun()) return;
        auto& slot = buffs_[id];
        if (!slot) slot = std::make_unique<std::vector<BuffInstance>>();
        // Any operation other than 1 is taken as a removal.
        if (op == 1) {
            BuffInstance b;
            if (!ReadBuffInstance(r, b)) {
                datalayer::DataLog::Write("message 341: buff too short; ignored");
                return;
            }
            for (BuffInstance& old : *slot)
                if (old.buffId == b.buffId) {
                    // Replacing in place keeps the buff's position in the list, and the return
                    // stops it from being appended as well.
                    old = b;
                    return;
                }
            slot->push_back(b);
        } else {
            const std::int32_t buffId = static_cast<std::int32_t>(r.TakeBits(32));
            if (r.Overrun()) return;
            for (auto it = slot->begin(); it != slot->end(); ++it)
                if (it->buffId == buffId) {
                    slot->erase(it);
                    // The erase invalidates the iterator, so the loop must end here; only the
                    // first match is removed.
                    break;
                }
        }
    });
    // [u64 object id]
    intake.On(msg::kClearBuff, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        if (r.Overrun()) return;
        auto it = buffs_.find(id);
        // Empties the vector but keeps it in the map, so list pointers already handed out stay
        // valid.
        if (it != buffs_.end()) it->second->clear();
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { buffs_.clear(); });
}

std::uint8_t CBuffSpec::GetBuffLevel(std::int32_t buffId) const {
    const std::vector<BuffInstance>* list = GetBuffList();
    if (!list) return 0;
    for (const BuffInstance& b : *list) {
        if (b.buffId != buffId) continue;
        if (b.stackCount <= 0) return 0;
        // The cap comes before the narrowing: a stack of 300 gives 255, where a bare cast would
        // wrap to 44.
        return static_cast<std::uint8_t>(b.stackCount > 255 ? 255 : b.stackCount);
    }
    return 0;
}
