/*
 * Chooses a target for the player and tells the server about it. A search first calls
 * CollectTargetCandidates, which takes a snapshot of the listed objects and splits it into front
 * and back lists, both sorted by distance. Scorers with one shared signature then judge the
 * candidates, and the pickers turn those scores or matches into a server id, with 0 for none. The
 * searches return ids and send nothing; SendTargetRequest is a separate step that takes an engine
 * object. Shared state is the hooks object and the kind filter, which is set just around one
 * search.
 */
#include "scene/TargetRequest.h"

#include <algorithm>
#include <cmath>

#include "datalayer/GameData.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CTeamManage.h"
#include "scene/CameraMgr.h"
#include "scene/PlayerMgr.h"
#include "scene/QuatMath.h"
#include "scene/TargetPickingHooks.h"
#include "scene/WorldObjectMgr.h"
#include "scene/WorldObjectTests.h"
#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kEngineClassTarget = 8;

constexpr std::uint32_t kTypeCharacter = 2;
constexpr std::uint32_t kTypeWorldObject = 4;
constexpr std::uint32_t kTypeSceneObject = 32;
// A world object of this kind counts as its owner: team, group and PK tests run on the owner's id.
constexpr std::uint8_t kKindOwned = 6;

constexpr std::uint32_t kRelationA = 16;
constexpr std::uint32_t kRelationB = 64;

// Attributes of a character record (attribute n at byte 4n).
constexpr int kAttrPkValue = 37; // byte 148
constexpr int kAttrState = 48;   // byte 192; 2 = gone
constexpr int kAttrPkMode = 95;  // byte 380 of the local record: 0 peace, 1 clan, 2 guild, 3 all
constexpr int kAttrFlags = 96;   // byte 384; bit value 2 = flagged
constexpr int kAttrMarker = 98;  // byte 392; 1 = marked
constexpr std::int32_t kStateGone = 2;
// HighPk accepts 500 and above and Plain needs less than 500, so no record can pass both.
constexpr std::int32_t kHighPk = 500;

constexpr float kAttackRange = 2000.0f;
constexpr float kNameRange = 500.0f;
constexpr float kKindRange = 2000.0f;

// The kind that FindCloseObjectOfKind looks for while it searches; 0 otherwise.
std::uint8_t g_kindFilter = 0;

// An unset hook must be tested before the call, because calling an empty std::function throws.
bool TussleEnabled() {
    const TargetPickingHooks& hooks = GetTargetPickingHooks();
    return hooks.isTussleEnabled && hooks.isTussleEnabled();
}

// A character whose state is gone is reported like an unknown one, so the relation filters score
// it 0.
const PlayerRecord* CharacterRecord(std::uint32_t characterId) {
    if (!g_pServerObjectMgr) return nullptr;
    const PlayerRecord* record = g_pServerObjectMgr->GetPlayerRecord(characterId, 0);
    return record && record->Attr(kAttrState) != kStateGone ? record : nullptr;
}

bool IsGang(std::uint32_t id) {
    return g_pGangSpec && g_pGangSpec->IsGangMember(id);
}
bool IsClan(std::uint32_t id) {
    return g_pClanSpec && g_pClanSpec->IsClanMember(id);
}
bool Flagged(const PlayerRecord& r) {
    return (r.AttrU(kAttrFlags) & 2u) != 0;
}
bool HighPk(const PlayerRecord& r) {
    return r.Attr(kAttrPkValue) > kHighPk - 1;
}
bool Marked(const PlayerRecord& r) {
    return r.Attr(kAttrMarker) == 1;
}
// The complement of the three other tests: a record passes here exactly when Marked, HighPk and
// Flagged all fail. A PK value of 499 can be plain, 500 cannot.
bool Plain(const PlayerRecord& r) {
    return !Marked(r) && r.Attr(kAttrPkValue) < kHighPk && !Flagged(r);
}

// NotGang and NotClan spare the player's own side, while Gang selects it. Without the matching
// spec, IsGang and IsClan are false, so the Not groups let everyone through and Gang lets no one
// through.
enum class Group { Any, NotGang, NotClan, Gang };
enum class Test { Flagged, HighPk, Marked, Plain };

// One relation filter: the record's group and state test, then the relation score.
int ScoreFilter(const TargetCandidate& candidate, Group group, Test test) {
    // For an owned world object this is the owner, so the tests below read the owner's record,
    // while ScoreRelation still ranks the candidate as a world object.
    const std::uint32_t id = CandidateCharacterId(candidate);
    const PlayerRecord* record = CharacterRecord(id);
    if (!record) return 0;
    bool ok = true;
    switch (group) {
        case Group::NotGang:
            ok = !IsGang(id);
            break;
        case Group::NotClan:
            ok = !IsClan(id);
            break;
        case Group::Gang:
            ok = IsGang(id);
            break;
        case Group::Any:
            break;
    }
    switch (test) {
        case Test::Flagged:
            ok = ok && Flagged(*record);
            break;
        case Test::HighPk:
            ok = ok && HighPk(*record);
            break;
        case Test::Marked:
            ok = ok && Marked(*record);
            break;
        case Test::Plain:
            ok = ok && Plain(*record);
            break;
    }
    // The tests only admit or refuse; the rank among admitted candidates comes from the relation
    // alone.
    return ok ? ScoreRelation(candidate, id) : 0;
}

// Gives the record only when the state check returns 0; any other state makes the object unusable
// as a target, just as a missing record does.
const WorldObjectRecord* TargetableWorldObject(const TargetCandidate& candidate) {
    if (!(candidate.entry.typeBits & kTypeWorldObject) || !g_pServerObjectMgr) return nullptr;
    const WorldObjectRecord* record = g_pServerObjectMgr->GetWorldObject(candidate.entry.serverId);
    if (!record || g_pServerObjectMgr->CheckCharacterState(candidate.entry.serverId) != 0) return nullptr;
    return record;
}

// CandidateScorer is a plain function pointer and cannot carry the wanted kind, so it is read from
// g_kindFilter, which the caller must set beforehand.
int IsObjectOfKind(const TargetCandidate& candidate) {
    const WorldObjectRecord* record = TargetableWorldObject(candidate);
    return record && record->kind == g_kindFilter ? 1 : 0;
}

// The lists are sorted by distance, so the first match is also the nearest one in its list.
const TargetCandidate* FirstMatch(const TargetCandidateList& list, CandidateScorer predicate) {
    for (const TargetCandidate& c : list)
        if (predicate(c) != 0) return &c;
    return nullptr;
}

} // namespace

// The static is built on the first call, so the hooks can be set or read at any point of startup.
// Callers get a reference to the one shared instance.
TargetPickingHooks& GetTargetPickingHooks() {
    static TargetPickingHooks hooks;
    return hooks;
}

engine::LTRESULT SendTargetRequest(engine::HOBJECT object, std::uint32_t mode) {
    MessageWriterHolder message = NewEngineMessage(kEngineClassTarget);
    if (!message) return engine::LT_ERROR;
    message->PutObject(object);
    message->PutBits(mode, 32);
    return SendToServer(message, 1);
}

bool CollectTargetCandidates(TargetCandidateList& front, TargetCandidateList& back, std::uint32_t typeMask,
                             bool skipSelected, float maxDistance) {
    PlayerMgr& player = PlayerMgr_Instance();
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    // Failing here leaves both output lists as they were, because they are cleared only further
    // down.
    if (player.GetPlayerObject() == engine::kNullObject || camera == engine::kNullObject || !g_pLTClient) return false;

    engine::LTRotation rotation;
    g_pLTClient->QueryObjectRotation(camera, &rotation);
    engine::LTVector forward = QuatForward(rotation);
    // Dropping the height makes the split depend on the heading and not on the camera's pitch. A
    // forward of (0, -0.8, 0.6) becomes (0, 0, 1). A camera looking straight down leaves a zero
    // vector, so the guard avoids a division by zero and every candidate goes to back.
    forward.y = 0.0f;
    const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (length > 0.0f) {
        forward.x /= length;
        forward.z /= length;
    }
    engine::LTVector origin;
    player.GetPosition(origin);

    std::vector<WorldObjectEntry> entries;
    if (g_pWorldObjectMgr) g_pWorldObjectMgr->CollectByType(entries, typeMask);
    front.clear();
    back.clear();
    const std::uint64_t selected = g_pMiscSpec ? g_pMiscSpec->GetSelectedTargetId() : 0;
    const bool tussle = TussleEnabled();
    for (const WorldObjectEntry& entry : entries) {
        if (skipSelected && entry.serverId == selected) continue;
        // During a tussle team members stay in, so that the hostility hook decides about them.
        if (!tussle && g_pTeamManage) {
            // The distance is not known yet and CandidateCharacterId does not read it. An owned
            // world object is skipped when its owner is in the team.
            TargetCandidate probe{entry, 0.0f};
            if (g_pTeamManage->IsTeamMember(CandidateCharacterId(probe))) continue;
        }
        engine::LTVector at;
        // An object without a position is dropped, since it could be neither ranged nor sorted.
        if (g_pLTClient->QueryObjectPosition(entry.object, &at) != engine::LT_OK) continue;
        const float dx = at.x - origin.x, dy = at.y - origin.y, dz = at.z - origin.z;
        // The range is measured in three dimensions, so height counts here although it does not
        // count for the front and back split.
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance > maxDistance) continue;
        // With a forward of (0, 0, 1), an offset of (3, 0, 4) gives distance 5 and ahead 4, so it
        // goes to front. An offset of (3, 0, 0) gives ahead 0 and goes to back.
        const float ahead = dx * forward.x + dy * forward.y + dz * forward.z;
        (ahead > 0.0f ? front : back).push_back(TargetCandidate{entry, distance});
    }
    const auto nearer = [](const TargetCandidate& a, const TargetCandidate& b) { return a.distance < b.distance; };
    // The pickers rely on this order: FirstMatch stops at the first hit, and PickBestScored keeps
    // the earlier of equal scores.
    std::sort(front.begin(), front.end(), nearer);
    std::sort(back.begin(), back.end(), nearer);
    return true;
}

std::uint32_t CandidateCharacterId(const TargetCandidate& candidate) {
    const WorldObjectEntry& e = candidate.entry;
    // The world object bit is tested first, so an entry with both bits never falls through to its
    // own id, even when it has no owner to offer.
    if (e.typeBits & kTypeWorldObject) {
        const WorldObjectRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(e.serverId) : nullptr;
        return record && record->kind == kKindOwned ? static_cast<std::uint32_t>(record->ownerId) : 0;
    }
    if (e.typeBits & kTypeCharacter) return static_cast<std::uint32_t>(e.serverId);
    return 0;
}

// The relation outweighs the type, and within the same relation a character outranks a world
// object. A related world object (3) therefore beats an unrelated character (2).
int ScoreRelation(const TargetCandidate& candidate, std::uint32_t characterId) {
    if (characterId == 0) return 0;
    const bool worldObject = (candidate.entry.typeBits & kTypeWorldObject) != 0;
    const bool related = g_pSocialitySpec && (g_pSocialitySpec->HasRelationById(characterId, kRelationA) ||
                                              g_pSocialitySpec->HasRelationById(characterId, kRelationB));
    if (related) return worldObject ? 3 : 4;
    return worldObject ? 1 : 2;
}

int ScoreTussleEnemy(const TargetCandidate& candidate) {
    const TargetPickingHooks& hooks = GetTargetPickingHooks();
    const std::uint32_t id = CandidateCharacterId(candidate);
    // The hook may be asked about id 0, but even a hostile answer then ends in 0, because
    // ScoreRelation refuses that id.
    if (!hooks.isTussleHostile || !hooks.isTussleHostile(id)) return 0;
    return ScoreRelation(candidate, id);
}

// This and the wrappers below bind one group and one test each, giving every combination the plain
// function address that the filter tables need.
int ScoreNonGangFlagged(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotGang, Test::Flagged);
}
int ScoreNonClanFlagged(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotClan, Test::Flagged);
}
int ScoreGangFlagged(const TargetCandidate& c) {
    return ScoreFilter(c, Group::Gang, Test::Flagged);
}
int ScoreNonGangHighPk(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotGang, Test::HighPk);
}
int ScoreNonClanHighPk(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotClan, Test::HighPk);
}
int ScoreGangHighPk(const TargetCandidate& c) {
    return ScoreFilter(c, Group::Gang, Test::HighPk);
}
int ScoreNonGangMarked(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotGang, Test::Marked);
}
int ScoreNonClanMarked(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotClan, Test::Marked);
}
int ScoreGangMarked(const TargetCandidate& c) {
    return ScoreFilter(c, Group::Gang, Test::Marked);
}
int ScoreNonGangPlain(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotGang, Test::Plain);
}
int ScoreNonClanPlain(const TargetCandidate& c) {
    return ScoreFilter(c, Group::NotClan, Test::Plain);
}
int ScorePlain(const TargetCandidate& c) {
    return ScoreFilter(c, Group::Any, Test::Plain);
}

int IsFallbackAttackTarget(const TargetCandidate& candidate) {
    const WorldObjectRecord* record = TargetableWorldObject(candidate);
    return record && record->kind >= 3 && record->kind <= 5 ? 1 : 0;
}

// Score comes before distance: a related character (4) far away beats an unrelated one (2) close
// by. Between the lists, a front best of 2 loses to a back best of 3 but wins against another 2.
std::uint64_t PickBestScored(const TargetCandidateList& front, const TargetCandidateList& back,
                             CandidateScorer scorer) {
    const auto best = [scorer](const TargetCandidateList& list, int& score) -> const TargetCandidate* {
        const TargetCandidate* found = nullptr;
        score = 0;
        for (const TargetCandidate& c : list) {
            const int s = scorer(c);
            // The strict comparison keeps the nearest among equal scores and never picks a
            // candidate scored 0.
            if (s > score) {
                score = s;
                found = &c;
            }
        }
        return found;
    };
    int frontScore = 0, backScore = 0;
    const TargetCandidate* frontBest = best(front, frontScore);
    const TargetCandidate* backBest = best(back, backScore);
    if (frontBest && frontScore >= backScore) return frontBest->entry.serverId;
    return backBest ? backBest->entry.serverId : 0;
}

// A front match wins even when a back match is much closer; FindNearerMatch is the variant that
// compares distances.
std::uint64_t FindFirstMatch(const TargetCandidateList& front, const TargetCandidateList& back,
                             CandidateScorer predicate) {
    if (const TargetCandidate* c = FirstMatch(front, predicate)) return c->entry.serverId;
    if (const TargetCandidate* c = FirstMatch(back, predicate)) return c->entry.serverId;
    return 0;
}

std::uint64_t FindNearerMatch(const TargetCandidateList& front, const TargetCandidateList& back,
                              CandidateScorer predicate) {
    const TargetCandidate* a = FirstMatch(front, predicate);
    const TargetCandidate* b = FirstMatch(back, predicate);
    // With a front match at 300 and a back match at 120 the back one is returned; at 120 each,
    // front is.
    if (a && (!b || a->distance <= b->distance)) return a->entry.serverId;
    return b ? b->entry.serverId : 0;
}

std::uint64_t FindFirstByName(const TargetCandidateList& front, const TargetCandidateList& back,
                              const std::string& name) {
    if (!g_pServerObjectMgr) return 0;
    for (const TargetCandidateList* list : {&front, &back})
        for (const TargetCandidate& c : *list) {
            const ObjectTemplateRecord* record = g_pServerObjectMgr->GetRelationRecord(c.entry.serverId);
            // A namesake that may not be interacted with is passed over and the search goes on to
            // the next one.
            if (record && record->name == name && IsObjectInteractable(record)) return c.entry.serverId;
        }
    return 0;
}

// Runs the PK mode's filters in order and stops at the first that finds anyone. An earlier filter
// therefore wins over any score a later one could give: an unrelated flagged character is taken
// before a related plain one.
std::uint64_t FindNextAttackTarget() {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!local) return 0;
    TargetCandidateList front, back;
    // Leaving out the selected target makes a repeated call move on to another candidate.
    if (!CollectTargetCandidates(front, back, kTypeCharacter | kTypeWorldObject, true, kAttackRange)) return 0;
    // A tussle ignores the PK mode and has no fallback, so without a hostile candidate the result
    // is 0.
    if (TussleEnabled()) return PickBestScored(front, back, &ScoreTussleEnemy);

    // Peace mode lists only flagged and high PK characters; marked and plain ones are not chosen
    // in it.
    static const std::vector<CandidateScorer> kPeace = {&ScoreNonGangFlagged, &ScoreNonGangHighPk};
    static const std::vector<CandidateScorer> kClan = {&ScoreNonClanFlagged, &ScoreNonClanHighPk, &ScoreNonClanMarked,
                                                       &ScoreNonClanPlain};
    static const std::vector<CandidateScorer> kGuild = {&ScoreNonGangFlagged, &ScoreNonGangHighPk, &ScoreNonGangMarked,
                                                        &ScoreNonGangPlain};
    // Characters outside the gang are exhausted before gang members are tried. The final
    // ScorePlain has no group test, but only gang members are left for it, as ScoreNonGangPlain
    // found nobody before it.
    static const std::vector<CandidateScorer> kAll = {&ScoreNonGangFlagged, &ScoreNonGangHighPk, &ScoreNonGangMarked,
                                                      &ScoreNonGangPlain,   &ScoreGangFlagged,   &ScoreGangHighPk,
                                                      &ScoreGangMarked,     &ScorePlain};
    const std::vector<CandidateScorer>* filters = nullptr;
    switch (local->Attr(kAttrPkMode)) {
        case 0:
            filters = &kPeace;
            break;
        case 1:
            filters = &kClan;
            break;
        case 2:
            filters = &kGuild;
            break;
        case 3:
            filters = &kAll;
            break;
        // An unknown mode leaves the filters null, so only the fallback below can give a target.
        default:
            break;
    }
    if (filters)
        for (CandidateScorer filter : *filters)
            if (const std::uint64_t id = PickBestScored(front, back, filter)) return id;
    // Reached when no filter matched: world objects of the fallback kinds, nearest in front first.
    return FindFirstMatch(front, back, &IsFallbackAttackTarget);
}

std::uint64_t FindCloseObjectByName(const std::string& name) {
    if (!g_pServerObjectMgr) return 0;
    TargetCandidateList front, back;
    if (!CollectTargetCandidates(front, back, kTypeSceneObject, false, kNameRange)) return 0;
    return FindFirstByName(front, back, name);
}

std::uint64_t FindCloseObjectOfKind(std::uint8_t kind) {
    TargetCandidateList front, back;
    if (!CollectTargetCandidates(front, back, kTypeWorldObject, false, kKindRange)) return 0;
    // Must be set before the search and reset after it. The filter is shared, so a scorer must not
    // start another search of this kind while one runs.
    g_kindFilter = kind;
    const std::uint64_t id =
        kind == 1 ? FindNearerMatch(front, back, &IsObjectOfKind) : FindFirstMatch(front, back, &IsObjectOfKind);
    g_kindFilter = 0;
    return id;
}
