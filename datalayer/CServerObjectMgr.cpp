/*
 * Keeps records of the local character, other characters, world objects, scene objects and ground
 * items, and answers lookups by id, name or template number. RegisterIntake ties the server's
 * messages to them: ApplyLocalBody replaces the local record, ApplyObjectAdd files the others by
 * kind, and smaller messages set single attributes. The local record lives apart from the maps,
 * and hasLocal_ tells whether it counts. Map lookups return pointers to records the maps own,
 * which a removal, reset or logout destroys.
 */
#include "datalayer/CServerObjectMgr.h"

#include <utility>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataIntake.h"
#include "datalayer/GameData.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
// Returns a borrowed pointer to the record, or null for an unknown key; the map remains the owner.
template <class Map, class Key>
auto FindIn(const Map& m, const Key& k) -> decltype(m.begin()->second.get()) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : it->second.get();
}

// Stores `fresh` under `key`, refilling an existing record in place so its address stays valid.
template <class Map, class Key, class Rec>
void Upsert(Map& m, const Key& key, Rec&& fresh) {
    // A new key gets an empty slot here, which the else branch fills.
    auto& slot = m[key];
    if (slot)
        *slot = std::forward<Rec>(fresh);
    else
        slot = std::make_unique<std::decay_t<Rec>>(std::forward<Rec>(fresh));
}
} // namespace

// Character records are keyed by 32 bits, so an id with a high half matches none. The local record
// is tried first because ApplyObjectAdd does not file the local character among the others.
const PlayerRecord* CServerObjectMgr::GetPlayerRecord(std::uint32_t idLow, std::uint32_t idHigh) const {
    if (idHigh != 0) return nullptr;
    if (hasLocal_ && local_.CharacterId() == idLow) return &local_;
    return FindIn(players_, idLow);
}

const WorldObjectRecord* CServerObjectMgr::GetWorldObject(std::uint64_t id) const {
    return FindIn(objects_, id);
}

// Only an object whose template id is known as an NPC template qualifies; before the template data
// exists the answer is null.
const WorldObjectRecord* CServerObjectMgr::GetNpcObject(std::uint64_t id) const {
    const WorldObjectRecord* object = FindIn(objects_, id);
    if (!object || !g_pDataTemplate || !g_pDataTemplate->GetNpcTemplate(object->templateId)) return nullptr;
    return object;
}

// Among objects of the same name the smallest id wins, so the answer does not hang on the map's
// iteration order: of ids 12 and 7, 7 is returned.
const WorldObjectRecord* CServerObjectMgr::FindObjectByName(const std::string& name) const {
    const WorldObjectRecord* found = nullptr;
    for (const auto& entry : objects_)
        if (entry.second->name == name && (!found || entry.second->id < found->id)) found = entry.second.get();
    return found;
}

const ObjectTemplateRecord* CServerObjectMgr::GetObjectTemplateRecord(std::uint32_t serverId) const {
    return FindIn(sceneObjects_, serverId);
}

const GroundItemRecord* CServerObjectMgr::GetGroundItemRecord(std::uint64_t id) const {
    return FindIn(groundItems_, id);
}

// Gives 1 for an item that is unowned or owned by the local character, and 0 for someone else's
// item as well as for an unknown id.
int CServerObjectMgr::GetGroundItemOwner(std::uint64_t id) const {
    const GroundItemRecord* g = GetGroundItemRecord(id);
    if (!g) return 0;
    return g->ownerId == 0 || (hasLocal_ && g->ownerId == local_.CharacterId()) ? 1 : 0;
}

// Refills one shared member on each call, so a pointer kept from an earlier call shows the values
// of the latest one.
const LocalObject* CServerObjectMgr::GetLocalPlayerObject() const {
    if (!hasLocal_) return nullptr;
    localObject_.id = local_.CharacterId();
    localObject_.activityState = local_.Attr(PlayerRecord::kStallOpen) != 0 ? LocalObject::kStallOpen : 0;
    return &localObject_;
}

// Callers hold only 32 bits, so the 64-bit keys are compared by their low half: id 5 also matches
// key 0x100000005. That comparison is why objects and ground items are scanned instead of looked
// up.
int CServerObjectMgr::IsObjectPresent(std::int32_t id) const {
    const auto low = static_cast<std::uint32_t>(id);
    if (GetPlayerRecord(low) || sceneObjects_.count(low) != 0) return 1;
    for (const auto& [key, object] : objects_)
        if (static_cast<std::uint32_t>(key) == low) return 1;
    for (const auto& [key, item] : groundItems_)
        if (static_cast<std::uint32_t>(key) == low) return 1;
    return 0;
}

namespace {
// The smallest key among the map's records the predicate accepts.
template <class Map, class Pred>
bool LowestKey(const Map& m, Pred pred, std::uint64_t& out) {
    bool found = false;
    for (const auto& [key, record] : m) {
        if (!pred(*record)) continue;
        // The first match sets out whatever the caller left in it; without a match out stays
        // untouched.
        if (!found || static_cast<std::uint64_t>(key) < out) out = static_cast<std::uint64_t>(key);
        found = true;
    }
    return found;
}
} // namespace

// Searches world objects, scene objects, the local character and then other characters, so a
// shared name goes to the earlier group. The result sits in found_, which FindObjectByNumber uses
// too: the next successful search of either overwrites it, so copy it to keep it.
const ObjectRef* CServerObjectMgr::FindObjectByName(const char* name) const {
    if (!name || !*name) return nullptr;
    const std::string wanted(name);
    std::uint64_t id = 0;
    if (LowestKey(objects_, [&](const WorldObjectRecord& o) { return o.name == wanted; }, id)) {
        found_ = ObjectRef{id, kWorldObject};
        return &found_;
    }
    if (LowestKey(sceneObjects_, [&](const ObjectTemplateRecord& o) { return o.name == wanted; }, id)) {
        found_ = ObjectRef{id, kSceneObject};
        return &found_;
    }
    if (hasLocal_ && local_.name == wanted) {
        found_ = ObjectRef{local_.CharacterId(), kCharacter};
        return &found_;
    }
    if (LowestKey(players_, [&](const PlayerRecord& p) { return p.name == wanted; }, id)) {
        found_ = ObjectRef{id, kCharacter};
        return &found_;
    }
    return nullptr;
}

// Scene objects come before world objects here, the reverse of the search by name, so a number
// present in both yields the scene object.
const ObjectRef* CServerObjectMgr::FindObjectByNumber(std::int32_t number) const {
    std::uint64_t id = 0;
    if (LowestKey(sceneObjects_, [&](const ObjectTemplateRecord& o) { return o.npcTemplateId == number; }, id)) {
        found_ = ObjectRef{id, kSceneObject};
        return &found_;
    }
    if (LowestKey(objects_, [&](const WorldObjectRecord& o) { return o.templateId == number; }, id)) {
        found_ = ObjectRef{id, kWorldObject};
        return &found_;
    }
    return nullptr;
}

// Falls back to the low half of the id itself when the object is unknown or has no owner; a result
// equal to the argument therefore does not prove that a record exists.
std::uint32_t CServerObjectMgr::GetCharacterGangId(std::uint64_t id) const {
    if (const WorldObjectRecord* o = GetWorldObject(id))
        if (o->ownerId != 0) return static_cast<std::uint32_t>(o->ownerId);
    return static_cast<std::uint32_t>(id);
}

// Gives 0 only for a known object in a state other than 5; an unknown object answers 1, the same
// as state 5.
int CServerObjectMgr::CheckCharacterState(std::uint64_t serverId) const {
    const WorldObjectRecord* o = GetWorldObject(serverId);
    return o && o->state != 5 ? 0 : 1;
}

// 0 stands both for an unknown object and for one without an owner.
std::uint32_t CServerObjectMgr::GetOwnerId(std::uint32_t serverId) const {
    const WorldObjectRecord* o = GetWorldObject(static_cast<std::uint64_t>(serverId));
    return o ? static_cast<std::uint32_t>(o->ownerId) : 0;
}

void CServerObjectMgr::ApplyLocalBody(engine::MessageReader& r, std::uint32_t id) {
    if (r.AtEnd()) {
        // Login without a body still gives the session a (blank) record.
        if (id == msg::kPlayerLogin && !hasLocal_) {
            local_ = PlayerRecord{};
            hasLocal_ = true;
        }
        return;
    }
    // Decoded aside so that a short body leaves the current record as it was.
    PlayerRecord fresh;
    if (!datalayer::PayloadCodec::ReadPlayerBody(r, fresh)) {
        datalayer::DataLog::Write("message " + std::to_string(id) + ": character record too short; ignored");
        return;
    }
    local_ = std::move(fresh);
    hasLocal_ = true;
}

// In the switch, break leads to the "too short" log line at the end, while return leaves without
// it. A new kind has to return once its record is stored.
void CServerObjectMgr::ApplyObjectAdd(engine::MessageReader& r) {
    const std::uint64_t id = r.TakeBits64(64);
    // The object and the type bits are read only to move the reader on to the record kind.
    r.TakeObject();
    r.TakeBits(32); // type bits: the shell's
    const std::uint8_t kind = static_cast<std::uint8_t>(r.TakeBits(8));
    if (r.Overrun()) return; // the shell's prefix only, or less: nothing for the records
    switch (kind) {
        case kWorldObject: {
            WorldObjectRecord o;
            o.id = id;
            o.templateId = static_cast<std::int32_t>(r.TakeBits(32));
            o.kind = static_cast<std::uint8_t>(r.TakeBits(8));
            o.state = static_cast<std::int32_t>(r.TakeBits(32));
            o.flags = static_cast<std::uint8_t>(r.TakeBits(8));
            o.level = static_cast<std::int32_t>(r.TakeBits(32));
            o.hp = static_cast<std::int32_t>(r.TakeBits(32));
            o.maxHp = static_cast<std::int32_t>(r.TakeBits(32));
            o.ownerId = r.TakeBits64(64);
            o.name = r.TakeString();
            o.extraLine = r.TakeString();
            // This is the last overrun test for the kind: the mandatory fields end here, and a
            // message without the tail is still stored.
            if (r.Overrun()) break;
            // An optional tail: [u8 level follows the owner's][u8 name colour][u32 gang building id]; absent
            // fields read as 0.
            o.levelFollowsOwner = static_cast<std::uint8_t>(r.TakeBits(8));
            o.colour = static_cast<std::uint8_t>(r.TakeBits(8));
            o.buildingId = static_cast<std::int32_t>(r.TakeBits(32));
            Upsert(objects_, id, std::move(o));
            return;
        }
        case kCharacter: {
            PlayerRecord p;
            if (!datalayer::PayloadCodec::ReadPlayerBody(r, p)) break;
            // Comes after the body was read, so a short body is logged even for the local
            // character.
            if (hasLocal_ && static_cast<std::uint64_t>(local_.CharacterId()) == id)
                return; // never replaces the local record
            // The key keeps only the low half, so without this test id 0x100000005 would overwrite
            // character 5.
            if ((id >> 32) != 0) break;
            Upsert(players_, static_cast<std::uint32_t>(id), std::move(p));
            return;
        }
        case kSceneObject: {
            ObjectTemplateRecord s;
            s.serverId = static_cast<std::uint32_t>(id);
            s.npcTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
            s.contestPointId = static_cast<std::int32_t>(r.TakeBits(32));
            s.name = r.TakeString();
            s.secondLine = r.TakeString();
            if (r.Overrun() || (id >> 32) != 0) break;
            // The key refers into s itself; this works because Upsert finds the slot before it
            // moves the record.
            Upsert(sceneObjects_, s.serverId, std::move(s));
            return;
        }
        case kGroundItem: {
            GroundItemRecord g;
            g.id = id;
            g.templateId = static_cast<std::int32_t>(r.TakeBits(32));
            g.count = static_cast<std::int32_t>(r.TakeBits(32));
            g.value = static_cast<std::int32_t>(r.TakeBits(32));
            g.guid = r.TakeBits64(64);
            if (r.Overrun()) break;
            // The message may end after the guid or after the owner id. The guid text can only
            // follow an owner id, and one longer than 36 bytes refuses the whole item.
            if (!r.AtEnd()) {
                g.ownerId = r.TakeBits(32);
                if (r.Overrun()) break;
                if (!r.AtEnd()) {
                    g.guidText = r.TakeString();
                    if (r.Overrun() || g.guidText.size() > 36) break;
                }
            }
            Upsert(groundItems_, id, std::move(g));
            return;
        }
        case kNoRecord:
            return;
        default:
            datalayer::DataLog::Write("message 675: unknown record kind " + std::to_string(kind) + "; ignored");
            return;
    }
    datalayer::DataLog::Write("message 675: object record too short; ignored");
}

void CServerObjectMgr::ClearSession() {
    local_ = PlayerRecord{};
    hasLocal_ = false;
    players_.clear();
    objects_.clear();
    sceneObjects_.clear();
    groundItems_.clear();
}

void CServerObjectMgr::RegisterIntake(datalayer::DataIntake& intake) {
    // The id is captured by value because the handler outlives the loop; ApplyLocalBody needs it
    // to tell a login from the other two.
    for (std::uint32_t id : {msg::kPlayerLogin, msg::kCharData, msg::kCharDataInit})
        intake.On(id, [this, id](engine::MessageReader& r) { ApplyLocalBody(r, id); });
    intake.On(msg::kCharDataUpdate, [this](engine::MessageReader& r) {
        // [u16 count][count x {u16 attribute number, u32 value}]
        const unsigned n = r.TakeBits(16);
        // Without a local record there is nothing to update, and the list is dropped unread.
        if (!hasLocal_) return;
        for (unsigned i = 0; i < n; ++i) {
            const unsigned attr = r.TakeBits(16);
            const std::uint32_t v = r.TakeBits(32);
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 776: attribute list too short; the rest ignored");
                return;
            }
            // Applied as read: if the list breaks off at the third entry, the first two stay set.
            local_.SetAttr(static_cast<int>(attr), static_cast<std::int32_t>(v));
        }
    });
    intake.On(msg::kBagSlotsUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t v = r.TakeBits(32);
        if (hasLocal_ && !r.Overrun()) local_.SetAttr(PlayerRecord::kBagSlots, static_cast<std::int32_t>(v));
    });
    intake.On(msg::kStorageSlotsUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t v = r.TakeBits(32);
        if (hasLocal_ && !r.Overrun()) local_.SetAttr(PlayerRecord::kStorageSlots, static_cast<std::int32_t>(v));
    });
    // The noble page's values: one 32-bit value each (the score: low word, then high word).
    const std::pair<std::uint32_t, int> nobleValues[] = {
        {msg::kNobleLevelUpdate, PlayerRecord::kNobleLevel}, {msg::kNobleExpUpdate, 330}, {msg::kNobleHighestUpdate, 331}};
    for (const auto& [id, attr] : nobleValues)
        intake.On(id, [this, attr = attr](engine::MessageReader& r) {
            const std::uint32_t v = r.TakeBits(32);
            if (hasLocal_ && !r.Overrun()) local_.SetAttr(attr, static_cast<std::int32_t>(v));
        });
    intake.On(msg::kNobleScoreUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t low = r.TakeBits(32);
        const std::uint32_t high = r.TakeBits(32);
        // Both words must have arrived before either is set, so a cut message cannot mix an old
        // half with a new one. A score of 4294967298 comes as low 2, high 1.
        if (!hasLocal_ || r.Overrun()) return;
        local_.SetAttr(PlayerRecord::kScore, static_cast<std::int32_t>(low));
        local_.SetAttr(PlayerRecord::kScore + 1, static_cast<std::int32_t>(high));
    });
    intake.On(msg::kWorldObjectAdd, [this](engine::MessageReader& r) { ApplyObjectAdd(r); });
    intake.On(msg::kWorldObjectRemove, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        if (r.Overrun()) return;
        // The message carries no kind, so the id is erased wherever it may be filed.
        objects_.erase(id);
        groundItems_.erase(id);
        // Keeps the removal of id 0x100000005 from taking character or scene object 5 with it.
        if ((id >> 32) == 0) {
            players_.erase(static_cast<std::uint32_t>(id));
            sceneObjects_.erase(static_cast<std::uint32_t>(id));
        }
    });
    // Unlike ClearSession, this keeps the local record: the surroundings go, the session goes on.
    intake.On(msg::kWorldObjectReset, [this](engine::MessageReader&) {
        players_.clear();
        objects_.clear();
        sceneObjects_.clear();
        groundItems_.clear();
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { ClearSession(); });
    // The gang left: the character is in none and holds no post of one, whether or not the server's attribute
    // update says so too.
    intake.On(msg::kGangLeave, [this](engine::MessageReader&) {
        if (!hasLocal_) return;
        local_.SetAttr(PlayerRecord::kGangId, 0);
        local_.SetAttr(PlayerRecord::kGangPost, 0);
    });
}

// Returns 0 for an empty or unknown name. The local character goes first; among others of the same
// name, the first in the map's order is taken.
std::uint64_t CServerObjectMgr::FindCharacterIdByName(const std::string& name) const {
    if (name.empty()) return 0;
    if (hasLocal_ && local_.name == name) return local_.CharacterId();
    for (const auto& entry : players_)
        if (entry.second && entry.second->name == name) return entry.first;
    return 0;
}
