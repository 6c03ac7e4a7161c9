/*
 * Plays for the local player: it fights, picks up and drinks potions according to stored settings.
 * BattleTick gives picking up priority over fighting; the fight step keeps or finds a target,
 * waits for a pending cast and then tries the spell slots in turn. Start fixes the anchor around
 * which enemies and items are looked for, and Stop clears the state of the run. Server answers and
 * attacks arrive through separate methods that change the same target, item and cast fields the
 * next tick reads. RecoverTick works apart from this, on settings its caller passes in.
 */
#include "GuiInterfaces/combat/AssistController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "game/items/ItemLocations.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CNpcSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "engine/ILTClient.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "game/screens/UIProfile.h"
#include "game/trumps/IsTrumpXPSpell.h"
#include "hudlib/HUDManager.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kTypeEnemy = 4;
constexpr std::uint32_t kTypeGroundItem = 16;
constexpr float kPathRetry = 3.0f;      // seconds a failed path test is kept
constexpr float kCastRest = 1.0f;       // seconds after a cast before the next
constexpr float kCastTimeout = 10.0f;   // seconds without the server's answer to a cast
constexpr float kTravelAllowance = 0.0033333334f; // seconds per unit moved since the cast
constexpr float kResendEvery = 3.0f;
constexpr int kEquipment = 1;

float Now() {
    return CHUDManager_Instance().GetTime();
}

float Distance(const engine::LTVector& a, const engine::LTVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

engine::LTVector PlayerPosition() {
    engine::LTVector at;
    PlayerMgr_Instance().GetPosition(at);
    return at;
}

// On false the position must not be used: the object is null, the client is missing or the query
// failed.
bool ObjectPosition(engine::HOBJECT object, engine::LTVector& at) {
    return object != engine::kNullObject && g_pLTClient && g_pLTClient->QueryObjectPosition(object, &at) == engine::LT_OK;
}

bool PathJoins(const engine::LTVector& from, const engine::LTVector& to) {
    // Without the path service every path counts as joined, so that its absence does not rule out
    // all targets and items.
    if (!g_pMiscSpec) return true;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    return g_pMiscSpec->TestPath(a, b) != 0;
}

void AskAutoBattleSetting() {
    if (g_pMiscSpec) g_pMiscSpec->GetAutoBattleSetting(1);
}

void SendEngine32(std::uint32_t engineClass, std::uint32_t value) {
    MessageWriterHolder message = NewEngineMessage(engineClass);
    // With no message to write into, the request is dropped silently.
    if (!message) return;
    message->PutBits(value, 32);
    SendToServer(message, 1);
}

void SendEngine64(std::uint32_t engineClass, std::uint64_t value) {
    MessageWriterHolder message = NewEngineMessage(engineClass);
    if (!message) return;
    message->PutBits64(value, 64);
    SendToServer(message, 1);
}

void SelectObject(std::uint64_t id) {
    // An id with no object in the world at present selects nothing.
    const engine::HOBJECT object = g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(id) : engine::kNullObject;
    if (object != engine::kNullObject) SendTargetRequest(object, 2);
}

// Maps an item kind to its bit in the pick-up filter. A filter of 5 (1 and 4) lets kinds 16 and 1
// through and refuses kind 2. Kinds 2 and 60 share a bit, and kinds not named here share 32.
std::uint32_t FilterBit(std::int32_t kind) {
    switch (kind) {
        case 16: return 1;
        case 2: case 60: return 2;
        case 1: return 4;
        case 11: return 8;
        case 20: return 16;
        default: return 32;
    }
}

// Flags read any nonzero value as 1.
void ReadFlag(const UIProfile& profile, const char* key, std::uint8_t& field) {
    int v = 0;
    if (profile.GetSetting(key, v)) field = v != 0 ? 1 : 0;
}

template <typename T>
void ReadInt(const UIProfile& profile, const char* key, T& field) {
    // A missing key leaves the field as it was, which is why the callers fill in defaults first.
    int v = 0;
    if (profile.GetSetting(key, v)) field = static_cast<T>(v);
}

// The format must hold exactly one %d; a key beyond 63 characters would be cut. The result is
// returned by value, so c_str() on it is good until the end of the calling statement.
std::string Key(const char* format, int index) {
    char key[64];
    std::snprintf(key, sizeof key, format, index);
    return key;
}
} // namespace

// ---- profile -------------------------------------------------------------------------------------------

void AssistController::LoadBattleSettings(const UIProfile& profile, BattleSettings& out) {
    // The defaults depend on the profession, with -1 standing in when there is no local player.
    // They are set before any key is read, so a profile with few keys still gives complete
    // settings.
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    out = BattleSettings::Defaults(me ? me->Attr(PlayerRecord::kProfession) : -1);
    for (int i = 0; i < BattleSettings::kSpellCount; ++i) {
        ReadInt(profile, Key("AssistBattleSpellPOS%d", i).c_str(), out.spellPos[i]);
        ReadInt(profile, Key("AssistBattleFrequency%d", i).c_str(), out.frequency[i]);
        ReadFlag(profile, Key("AssistBattleAlong%d", i).c_str(), out.allAlong[i]);
    }
    ReadInt(profile, "AssistBattleRadius", out.radius);
    ReadFlag(profile, "AssistBattleTrump", out.autoTrump);
    ReadFlag(profile, "AssistBattlePickUp", out.autoPickUp);
    ReadFlag(profile, "AssistBattleFirstXPSpell", out.xpSpellsFirst);
    ReadFlag(profile, "AssistBattleRepair", out.autoRepair);
    ReadInt(profile, "AssistBattlePickupFilter", out.pickUpFilter);
    // Comes after the radius is read, as the stored number may lie outside the range the area
    // tests count on.
    out.ClampRadius();
    out.stamp = 0;
}

// Writes the same keys that LoadBattleSettings reads; a key renamed in one place must be renamed
// in the other, or the setting falls back to its default.
void AssistController::SaveBattleSettings(UIProfile& profile) const {
    const BattleSettings& s = settings_;
    for (int i = 0; i < BattleSettings::kSpellCount; ++i) {
        profile.SetSetting(Key("AssistBattleSpellPOS%d", i).c_str(), s.spellPos[i]);
        profile.SetSetting(Key("AssistBattleFrequency%d", i).c_str(), s.frequency[i]);
        profile.SetSetting(Key("AssistBattleAlong%d", i).c_str(), s.allAlong[i]);
    }
    profile.SetSetting("AssistBattleRadius", s.radius);
    profile.SetSetting("AssistBattleTrump", s.autoTrump);
    profile.SetSetting("AssistBattlePickUp", s.autoPickUp);
    profile.SetSetting("AssistBattleFirstXPSpell", s.xpSpellsFirst);
    profile.SetSetting("AssistBattleRepair", s.autoRepair);
    profile.SetSetting("AssistBattlePickupFilter", static_cast<int>(s.pickUpFilter));
    profile.Save();
}

void AssistController::LoadRecoverSettings(const UIProfile& profile, RecoverSettings& out) {
    out = RecoverSettings::Defaults();
    ReadFlag(profile, "AssistRecoverUse", out.autoEat);
    for (int i = 0; i < 2; ++i) {
        ReadFlag(profile, Key("AssistRecoverSelect%d", i).c_str(), out.mode[i]);
        ReadInt(profile, Key("AssistRecoverUseValue%d", i).c_str(), out.point[i]);
        ReadInt(profile, Key("AssistRecoverUsePercent%d", i).c_str(), out.percent[i]);
        ReadInt(profile, Key("AssistRecoverItem%d", i).c_str(), out.item[i]);
        const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(out.item[i]) : nullptr;
        std::string guid;
        // A particular instance matters for kind 60 alone, so the template, found through the item
        // id just read, decides whether the stored id is looked at.
        if (t && t->kind == 60 && profile.GetStrSetting(Key("AssistRecoverItemInst%d", i).c_str(), guid))
            out.guid[i] = RecoverSettings::ValidGuid(guid);
    }
    out.stamp = 0;
}

void AssistController::SaveRecoverSettings(UIProfile& profile, const RecoverSettings& s) {
    profile.SetSetting("AssistRecoverUse", s.autoEat);
    for (int i = 0; i < 2; ++i) {
        profile.SetSetting(Key("AssistRecoverItem%d", i).c_str(), s.item[i]);
        if (!s.guid[i].empty()) profile.SetStrSetting(Key("AssistRecoverItemInst%d", i).c_str(), s.guid[i]);
        profile.SetSetting(Key("AssistRecoverSelect%d", i).c_str(), s.mode[i]);
        profile.SetSetting(Key("AssistRecoverUseValue%d", i).c_str(), s.point[i]);
        profile.SetSetting(Key("AssistRecoverUsePercent%d", i).c_str(), s.percent[i]);
    }
    profile.Save();
}

// ---- start and stop ------------------------------------------------------------------------------------

void AssistController::Start() {
    pickUpItem_ = 0;
    casting_ = 0;
    // Must precede the test of the selected target below: IsValidEnemy measures the distance from
    // anchor_, and an old anchor would judge the target by the wrong area.
    anchor_ = castPosition_ = PlayerPosition();
    const std::uint64_t selected = g_pMiscSpec ? g_pMiscSpec->GetSelectedTargetId() : 0;
    target_ = selected != 0 && IsValidEnemy(selected) ? selected : 0;
    // Zero reads as a cast at time zero, so a slot is ready once the HUD clock has passed its
    // frequency.
    std::fill(std::begin(spellCast_), std::end(spellCast_), 0.0f);
    if (g_pDlgMiddlePromptState) g_pDlgMiddlePromptState->SetAutoFight(1);
    unreachableItems_.clear();
    unreachableTargets_.clear();
    SendEngine32(kEngineClassAutoBattle, 1);
    PlayerMgr_Instance().StopMoving();
    AskAutoBattleSetting();
}

// Undoes Start: the target, the pending item, the cast times and the lists of failures are
// dropped, so a new run tries everything afresh. The server is sent a pick-up of id 0 and then
// auto battle 0.
void AssistController::Stop() {
    target_ = 0;
    pickUpItem_ = 0;
    std::fill(std::begin(spellCast_), std::end(spellCast_), 0.0f);
    failedItems_.clear();
    unreachableItems_.clear();
    unreachableTargets_.clear();
    SendEngine64(kEngineClassPickUp, 0);
    SendEngine32(kEngineClassAutoBattle, 0);
    if (g_pDlgMiddlePromptState) g_pDlgMiddlePromptState->SetAutoFight(0);
    AskAutoBattleSetting();
}

// ---- the battle tick -----------------------------------------------------------------------------------

void AssistController::BattleTick() {
    const float now = Now();
    // While an item is pending, or has just been found, the tick ends here and no spell is cast.
    if (PickUpStep(now)) return;
    FightStep(now);
}

// Answers true as long as an item is being fetched. A newly found item is only selected and noted;
// its request goes out on the next tick, when the timer still reads zero.
bool AssistController::PickUpStep(float now) {
    if (!settings_.autoPickUp) return false;
    if (pickUpItem_ != 0) {
        const engine::HOBJECT object =
            g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(pickUpItem_) : engine::kNullObject;
        const GroundItemRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetGroundItemRecord(pickUpItem_) : nullptr;
        // Both the object and its record must still exist; once either is gone the item is
        // forgotten and a new one is looked for in the same tick.
        if (object != engine::kNullObject && record) {
            // The request goes out when the timer is at zero, then frame times add up until 3
            // seconds set it back to zero. At 0.02 seconds a frame that is one request in about
            // 150 ticks.
            if (resendTimer_ <= 0.00001f && !IsFailed(record->GuidText())) SendEngine64(kEngineClassPickUp, pickUpItem_);
            resendTimer_ += g_pLTClient ? g_pLTClient->GetFrameDuration() : 0.0f;
            if (resendTimer_ >= kResendEvery) resendTimer_ = 0.0f;
            return true;
        }
        pickUpItem_ = 0;
    }
    const std::uint64_t found = FindPickUpItem(now);
    if (found != 0) {
        SelectObject(found);
        if (g_pServerObjectMgr && g_pServerObjectMgr->GetGroundItemRecord(found)) {
            resendTimer_ = 0.0f;
            pickUpItem_ = found;
        }
    }
    return pickUpItem_ != 0;
}

bool AssistController::InArea(const engine::LTVector& at) const {
    // The radius never exceeds 4000 (the edit's range), so three times it stays well inside float range.
    return Distance(at, anchor_) <= static_cast<float>(static_cast<std::uint32_t>(settings_.radius));
}

bool AssistController::IsFailed(const std::string& guid) const {
    // The list holds GUID texts, not server ids, so callers must pass the record's GuidText.
    return std::find(failedItems_.begin(), failedItems_.end(), guid) != failedItems_.end();
}

// True when a mission asks for the item (requirement kind 2 or 21 naming its template) but no running
// mission still needs it.
bool AssistController::IsNeededByMissionsOnly(std::int32_t templateId) const {
    if (!g_pMissionManage) return false;
    bool named = false;
    bool stillNeeded = false;
    for (const PlayerMissionRecord* mission : g_pMissionManage->GetMissionList()) {
        if (!mission || !mission->missionTemplate) continue;
        const MissionTemplate& t = *mission->missionTemplate;
        // The shortest of the three lengths bounds the loop, since c indexes both template lists
        // and the mission's conditions: 6 kinds with 4 targets allow at most 4 steps.
        const std::size_t n = std::min<std::size_t>({t.conditionKinds.size(), t.conditionTargets.size(),
                                                     static_cast<std::size_t>(PlayerMissionRecord::kConditionCount)});
        for (std::size_t c = 0; c < n; ++c) {
            if ((t.conditionKinds[c] != 2 && t.conditionKinds[c] != 21) || t.conditionTargets[c] != templateId) continue;
            named = true;
            if (mission->state == 0 && mission->conditions[c].state == 0) stillNeeded = true;
        }
    }
    // If two missions name the item and one still has its condition open, the answer is false and
    // the item may be picked up. When neither is open it is true, and FindPickUpItem passes the
    // item over.
    return named && !stillNeeded;
}

std::uint64_t AssistController::FindPickUpItem(float now) {
    if (!g_pWorldObjectMgr || !g_pServerObjectMgr) return 0;
    // The limit is measured from the player, while InArea measures from the anchor. With a radius
    // of 1000 it starts at 3000, so an item inside the area is still found by a player who has
    // strayed 2500 from it.
    float best = 3.0f * static_cast<float>(static_cast<std::uint32_t>(settings_.radius));
    std::uint64_t answer = 0;
    const engine::LTVector me = PlayerPosition();
    std::vector<WorldObjectEntry> entries;
    g_pWorldObjectMgr->CollectByType(entries, kTypeGroundItem);
    for (const WorldObjectEntry& entry : entries) {
        engine::LTVector at;
        if (!ObjectPosition(entry.object, at) || !InArea(at)) continue;
        if (g_pServerObjectMgr->GetGroundItemOwner(entry.serverId) == 0) continue;
        const GroundItemRecord* record = g_pServerObjectMgr->GetGroundItemRecord(entry.serverId);
        if (!record) continue;
        if (IsNeededByMissionsOnly(record->templateId)) continue;
        const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(record->templateId) : nullptr;
        // An item whose template is unknown has no kind to test and passes the filter.
        if (t && (settings_.pickUpFilter & FilterBit(t->kind)) == 0) continue;
        const std::string guid = record->GuidText();
        if (IsFailed(guid)) continue;
        // Remembers a failed path test to spare repeating it every tick. A failure at 10.0 keeps
        // the item out up to and including 13.0; after that the entry is erased and the path is
        // tested again.
        if (const auto it = unreachableItems_.find(guid); it != unreachableItems_.end()) {
            if (now - it->second <= kPathRetry) continue;
            unreachableItems_.erase(it);
        }
        if (!PathJoins(me, at)) {
            unreachableItems_[guid] = now;
            if (g_pLTClient) g_pLTClient->DebugPrint("TestPathItem FALSE\n");
            continue;
        }
        const float d = Distance(me, at);
        // With equal distances the later entry wins, unlike in FindNearestEnemy, where the first
        // one stays.
        if (d <= best) {
            best = d;
            answer = entry.serverId;
        }
    }
    return answer;
}

void AssistController::FightStep(float now) {
    DlgTrumpShortcutBar* bar = g_pDlgTrumpShortcutBar;
    // Asked for ahead of the checks below, so the XP state can be requested during the rest after
    // a cast or with no target at hand.
    if (settings_.autoTrump && bar && bar->IsXPReady()) bar->RequestActivateXP();
    if (now - lastCast_ < kCastRest) return;
    if (!KeepTarget(now)) return;
    if (WaitingForCast(now)) return;
    // The XP pass needs both the setting and an active XP state. If it casts nothing the ordinary
    // pass follows, and that one leaves XP spells out.
    if (settings_.xpSpellsFirst && bar && bar->IsXPActive() && TryCastPass(now, true)) return;
    TryCastPass(now, false);
}

// Holds on to a target for as long as its record shows hit points, without asking again whether it
// is inside the area. Otherwise the nearest valid enemy takes its place, and false means there is
// none.
bool AssistController::KeepTarget(float now) {
    const WorldObjectRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(target_) : nullptr;
    if (target_ != 0 && record && record->hp > 0) {
        // Brings the selection back when the target window has moved to something else.
        if (g_pDlgTarget && g_pDlgTarget->GetTargetId() != target_) SelectObject(target_);
        return true;
    }
    target_ = FindNearestEnemy(now);
    if (target_ != 0) SelectObject(target_);
    return target_ != 0;
}

// An enemy must carry the enemy type bit, stand inside the area, have a record of kind 3 to 5 with
// at least 1 hit point, and have an NPC function other than -1. If one of the managers asked is
// missing, the answer is false.
bool AssistController::IsValidEnemy(std::uint64_t id) const {
    const WorldObjectEntry* entry = g_pWorldObjectMgr ? g_pWorldObjectMgr->FindEntry(id) : nullptr;
    if (!entry || (entry->typeBits & kTypeEnemy) == 0) return false;
    engine::LTVector at;
    if (!ObjectPosition(entry->object, at) || !InArea(at)) return false;
    const WorldObjectRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(id) : nullptr;
    if (!record || record->kind < 3 || record->kind > 5 || record->hp < 1) return false;
    return g_pNpcSpec && g_pNpcSpec->GetNpcFunction(id) != -1;
}

// Works like FindPickUpItem, with a table of its own for targets whose path test failed, keyed by
// server id.
std::uint64_t AssistController::FindNearestEnemy(float now) {
    if (!g_pWorldObjectMgr) return 0;
    float best = 3.0f * static_cast<float>(static_cast<std::uint32_t>(settings_.radius));
    std::uint64_t answer = 0;
    const engine::LTVector me = PlayerPosition();
    std::vector<WorldObjectEntry> entries;
    g_pWorldObjectMgr->CollectByType(entries, kTypeEnemy);
    for (const WorldObjectEntry& entry : entries) {
        if (!IsValidEnemy(entry.serverId)) continue;
        engine::LTVector at;
        if (!ObjectPosition(entry.object, at)) continue;
        if (const auto it = unreachableTargets_.find(entry.serverId); it != unreachableTargets_.end()) {
            if (now - it->second <= kPathRetry) continue;
            unreachableTargets_.erase(it);
        }
        if (!PathJoins(me, at)) {
            unreachableTargets_[entry.serverId] = now;
            continue;
        }
        const float d = Distance(me, at);
        if (d < best) {
            best = d;
            answer = entry.serverId;
        }
    }
    return answer;
}

bool AssistController::WaitingForCast(float now) {
    // Walking extends the wait: 300 units between the two positions count as 1 second, so the cast
    // is given up after 11 seconds instead of 10. Giving up clears casting_, which lets the fight
    // step cast again.
    if (casting_ && now - lastCast_ - Distance(PlayerPosition(), castPosition_) * kTravelAllowance > kCastTimeout) {
        AskAutoBattleSetting();
        casting_ = 0;
        return false;
    }
    return casting_ != 0;
}

// Sets the object even when it answers false, so callers may rely on it only after true.
bool AssistController::SlotMayBeCast(int i, float now, SpellSlotObject*& object) const {
    object = g_pDlgSpell ? g_pDlgSpell->FindSpellObject(settings_.spellPos[i]) : nullptr;
    if (!object) return false;
    const std::int32_t spellId = object->GetSpellId();
    const bool xpActive = g_pDlgTrumpShortcutBar && g_pDlgTrumpShortcutBar->IsXPActive();
    if (IsTrumpXPSpell(spellId) && !xpActive) return false;
    // With a frequency of 5 and a cast at 100, the slot is refused at 105 and allowed just after.
    // Slots marked allAlong skip this wait.
    if (!settings_.allAlong[i] && !(now - spellCast_[i] > static_cast<float>(settings_.frequency[i]))) return false;
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!spell || !me) return false;
    if (static_cast<float>(me->Attr(PlayerRecord::kMp)) < spell->manaCost) return false;
    // The bag must hold the full required count; without the item store the count cannot be
    // checked and the spell is refused.
    if (spell->requiredItem != 0 &&
        (!g_pItemDAO ||
         g_pItemDAO->CountItemsByTemplate(ItemContainer::kBag, spell->requiredItem, 0) < spell->requiredItemCount))
        return false;
    return g_pSpellSpec && g_pSpellSpec->GetSpellGroup(spellId) <= 2000;
}

// Goes round the slots once, starting at nextSpell_: from slot 2 it runs to the last slot and then
// tries 0 and 1. The first accepted request ends the pass.
bool AssistController::TryCastPass(float now, bool xpPass) {
    for (int k = 0; k < BattleSettings::kSpellCount; ++k) {
        const int i = (nextSpell_ + k) % BattleSettings::kSpellCount;
        SpellSlotObject* object = nullptr;
        if (!SlotMayBeCast(i, now, object)) continue;
        // Keeps the two passes apart: XP spells belong to the one, all others to the other.
        if (IsTrumpXPSpell(object->GetSpellId()) != xpPass) continue;
        // A refused request records nothing, so the slot keeps its old cast time and the next slot
        // gets its chance.
        if (!RequestCastSpell(object->GetSpellId())) continue;
        RecordCast(i, now);
        return true;
    }
    return false;
}

// Writes the slot's own time for its frequency, the common time for the rest between casts, and
// the position for the travel allowance. Moving nextSpell_ past this slot gives the others their
// turn first.
void AssistController::RecordCast(int i, float now) {
    spellCast_[i] = now;
    lastCast_ = now;
    casting_ = 1;
    castPosition_ = PlayerPosition();
    nextSpell_ = (i + 1) % BattleSettings::kSpellCount;
}

// ---- messages ------------------------------------------------------------------------------------------

void AssistController::CastSpell(std::int32_t spellId) {
    // Casts outside the slot rotation, so the slot times and nextSpell_ stay as they are, but the
    // rest and the wait for an answer apply as usual.
    if (spellId > 0 && RequestCastSpell(spellId)) {
        lastCast_ = Now();
        casting_ = 1;
    }
}

void AssistController::OnAttacked(std::uint64_t attackerId) {
    const engine::HOBJECT object = g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(attackerId) : engine::kNullObject;
    engine::LTVector at;
    if (!ObjectPosition(object, at)) return;
    // Turns to the attacker at once, even from a living target, provided a path leads there.
    // Neither the area nor IsValidEnemy is asked. The selection follows in KeepTarget.
    if (PathJoins(PlayerPosition(), at)) target_ = attackerId;
}

void AssistController::OnPickUpResult(std::uint64_t itemId, std::int32_t code) {
    const GroundItemRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetGroundItem(itemId) : nullptr;
    if (!record) return;
    const std::string guid = record->GuidText();
    // Being too far away is no lasting failure: the item leaves the failed list and the zeroed
    // timer makes the next PickUpStep send the request again if the item is still pending.
    if (code == kErrorTooFar) {
        failedItems_.erase(std::remove(failedItems_.begin(), failedItems_.end(), guid), failedItems_.end());
        resendTimer_ = 0.0f;
        return;
    }
    // An answer about an item no longer being fetched must not end the present one. For the
    // present item any other code puts it on the failed list, which keeps FindPickUpItem from
    // choosing it again.
    if (itemId != pickUpItem_) return;
    if (!IsFailed(guid)) failedItems_.push_back(guid);
    pickUpItem_ = 0;
}

void AssistController::ForgetFailedItem(const std::string& guid) {
    if (guid.empty()) return;
    failedItems_.erase(std::remove(failedItems_.begin(), failedItems_.end(), guid), failedItems_.end());
}

// ---- the recover tick ----------------------------------------------------------------------------------

void AssistController::RecoverTick(RecoverSettings& settings) {
    const float now = Now();
    // Pass 0 looks after hit points and pass 1 after mana. A blocked action or a dead player ends
    // both by returning.
    for (int i = 0; i < 2; ++i) {
        // Tested quietly: the tick runs every frame and must not repeat the rule's message.
        if (IsActionBlocked(125, false)) return;
        const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
        if (!me || me->Attr(PlayerRecord::kHp) <= 0) return;
        const std::int64_t cur = me->Attr(i == 0 ? PlayerRecord::kHp : PlayerRecord::kMp);
        const std::int64_t max = me->Attr(i == 0 ? PlayerRecord::kMaxHp : PlayerRecord::kMaxMp);
        bool needed;
        // In mode 1, 450 of 1000 gives 45, which is below a setting of 50. The division drops
        // fractions, so 50.9 percent counts as 50 and is not below it; the test of max prevents a
        // division by zero. In the other mode the point is capped at the maximum: 5000 with a
        // maximum of 3000 asks for a potion below 3000 but not when full.
        if (settings.mode[i] == 1)
            needed = max > 0 && cur * 100 / max < settings.percent[i];
        else
            needed = cur < std::min<std::int64_t>(settings.point[i], max);
        if (needed) UsePotion(settings, i, now);
    }
}

void AssistController::UsePotion(RecoverSettings& settings, int i, float now) {
    const float since = now - settings.lastUse[i];
    // Holds back a second use of the same entry for 3 seconds. A gap of zero or less, as after a
    // restart of the clock, does not hold it back.
    if (since < 3.0f && since > 0.0001f) return;
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(settings.item[i]) : nullptr;
    if (!t || !g_pItemDAO) return;
    const ItemInstanceRecord* item = nullptr;
    if (t->kind == 2) {
        item = g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, settings.item[i], 0);
    } else if (t->kind == 60) {
        item = FindBagItemByGuid(settings.guid[i]);
        // The chosen instance is no longer in the bag, so another one of the same template is
        // taken, and the callback is told which item now serves entry i.
        if (!item) {
            item = g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, settings.item[i], 0);
            if (item && onPotionReplaced_) onPotionReplaced_(item, i);
        }
    }
    if (!item) return;
    float total = 0.0f, elapsed = 0.0f;
    g_pItemDAO->GetItemCooldown(total, elapsed, settings.item[i]);
    // A total above zero means a cooldown is in force; leaving here keeps lastUse unchanged, so
    // the next tick may try again.
    if (total > 0.0001f) return;
    // Noted before the request is made, so the 3 seconds apply whatever comes of it.
    settings.lastUse[i] = now;
    UseItemRecord(item);
}
