/*
 * Answers questions that several dialogs ask about the local player, spells, noble privileges,
 * gangs, buffs and attached objects, and fills character combo boxes. The answers are read from
 * the global data-layer objects on each call, and a missing global gives a plain default such as
 * false, 0 or an empty list. Several checks return small number codes instead of a bool, so
 * callers must compare with the exact code.
 */
#include "game/common/SharedChecks.h"

#include <algorithm>

#include "datalayer/GameData.h"
#include "game/common/DialogLinks.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "engine/ILTCommon.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWindow.h"
#include "platform/Encoding.h"
#include "scene/PlayerMgr.h"
#include "services/system/TextCompare.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr std::int32_t kNotCastableKind = 14;
constexpr std::int32_t kTrumpSpellMarker = 7;
constexpr int kTrumpEquipKind = 11;
constexpr std::uint32_t kMaxCastableGroup = 2000;
const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// 0 stands for no object manager; the buff checks then simply ask about object 0.
std::uint64_t LocalId() {
    return g_pServerObjectMgr ? static_cast<std::uint64_t>(g_pServerObjectMgr->GetLocalPlayerId()) : 0;
}

} // namespace

// False also when there is no record yet, so false does not prove that a living character exists.
bool LocalPlayerIsDead() {
    const PlayerRecord* local = LocalRecord();
    return local && local->IsDead();
}

bool LocalPlayerHasBuff(std::int32_t buffId) {
    return g_pBuffSpec && g_pBuffSpec->ObjectHasBuff(LocalId(), buffId) != nullptr;
}

bool LocalPlayerHasBuffKind(std::int32_t kind) {
    return g_pBuffSpec && g_pBuffSpec->ObjectHasBuffKind(LocalId(), kind);
}

namespace {

bool TrumpCarriesSpell(const TrumpRecord& trump, std::int32_t spellId) {
    return std::find(std::begin(trump.spells), std::end(trump.spells), spellId) != std::end(trump.spells);
}

bool TrumpBarActive() {
    auto active = DialogLinks::Get().trumpBarActive;
    // An unset callback counts as an inactive bar.
    return active && active();
}

// 0 when no equipped trump carries the spell, 1 when the first that does lets it be cast, 3 when not.
int EquippedTrumpSpellState(std::int32_t spellId) {
    if (!g_pItemDAO || !g_pTrumpSpec || !g_pDataTemplate) return 0;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(CItemDAO::kEquipment)) {
        const ItemTemplate* kind = g_pDataTemplate->GetItemTemplate(item.templateId);
        if (item.IsEmpty() || !kind || kind->kind != kTrumpEquipKind) continue;
        const TrumpRecord* trump = g_pTrumpSpec->GetTrump(item.guid);
        if (!trump || !TrumpCarriesSpell(*trump, spellId)) continue;
        // The first equipped trump that carries the spell decides, and later ones are not looked
        // at. Either the buff or the active bar is enough for 1.
        return ObjectCarriesBuff300008(LocalId(), 0) || TrumpBarActive() ? 1 : 3;
    }
    return 0;
}

} // namespace

// Gives 1 for usable, 2 for not learned, without template or of the uncastable kind, 3 when the
// equipped trump withholds it, and 4 for a group above 2000. Group 2000 itself still gives 1. The
// trump test comes before the group test, so 3 wins over 4.
int GetSpellUsability(std::int32_t spellId) {
    if (!g_pSpellSpec || !g_pSpellSpec->GetLearnedSpell(spellId)) return 2;
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
    if (!spell || spell->castKind == kNotCastableKind) return 2;
    if (spell->trumpMarker == kTrumpSpellMarker && EquippedTrumpSpellState(spellId) == 3) return 3;
    return g_pSpellSpec->GetSpellGroup(spellId) > kMaxCastableGroup ? 4 : 1;
}

// Gives 0 when an entry grants the type, 2 when entries apply but the value is below their limits,
// and 1 when none applies. Only types 6 and 7 have a limit: with limit 10, value 10 gives 0 and
// value 9 gives 2.
int NobleLevelGrantsPrivilege(const NobleLevelTemplate& record, std::int32_t type, std::int32_t nobleLevel,
                              std::int32_t value) {
    bool belowLimit = false;
    for (int i = 0; i < NobleLevelTemplate::kPrivilegeCount; ++i) {
        if (record.PrivilegeType(i) != type) continue;
        const std::int32_t mode = record.PrivilegeMode(i);
        // Mode 1 applies only when the player's level is exactly the record's; mode 2 applies
        // whenever the record is consulted, which lets lower levels' entries carry upward.
        if (!(mode == 2 || (mode == 1 && nobleLevel == record.level))) continue;
        if ((type != 6 && type != 7) || value >= record.PrivilegeLimit(i)) return 0;
        belowLimit = true;
    }
    return belowLimit ? 2 : 1;
}

namespace {
constexpr std::int32_t kNobleLevelLimit = 65535;
} // namespace

int CheckNoblePrivilege(std::int32_t type, std::int32_t nobleLevel, std::int32_t value) {
    int result = 1;
    if (!g_pDataTemplate) return result;
    // The noble level is the server's: the data's levels are few, and a level at int's top must neither
    // spin through two billion look-ups nor step past int.
    const std::int32_t last = std::min<std::int32_t>(nobleLevel, kNobleLevelLimit);
    // Walks every level up to the player's own. A 0 ends the search at once, while a 2 is only
    // remembered because a higher level may still grant the type. A level of 0 or less runs no
    // round and gives 1.
    for (std::int32_t level = 1; level <= last; ++level) {
        const NobleLevelTemplate* record = g_pDataTemplate->GetNobleLevelTemplate(level);
        if (!record) continue;
        const int r = NobleLevelGrantsPrivilege(*record, type, nobleLevel, value);
        if (r == 0) return 0;
        if (r == 2) result = 2;
    }
    return result;
}

bool HasGangRight1() {
    return g_pGangSpec && g_pGangSpec->HasGangRight(1) != 0;
}

bool HasGangRight2() {
    return g_pGangSpec && g_pGangSpec->HasGangRight(2) != 0;
}

bool IsPlayerInGang() {
    const PlayerRecord* local = LocalRecord();
    if (!local) return false;
    const std::int32_t post = local->Attr(33);
    return post >= 1 && post <= 6;
}

// Equal names answer false, as std::stable_sort requires, and so keep the order of the gang list.
bool CompareSocialityNames(const SocialityPerson* a, const SocialityPerson* b) {
    return CompareTextW(platform::Utf8ToWide(a->name), platform::Utf8ToWide(b->name)) == 0;
}

// The list is cleared first, so it is empty when a global is missing. Ids without a character
// record are left out, and the vector owns none of its pointers.
void GetSortedGangMembers(std::vector<const SocialityPerson*>& out) {
    out.clear();
    if (!g_pGangSpec || !g_pSocialitySpec) return;
    for (std::uint32_t id : g_pGangSpec->GetGangList())
        if (const SocialityPerson* person = g_pSocialitySpec->GetCharacterName(id)) out.push_back(person);
    std::stable_sort(out.begin(), out.end(), CompareSocialityNames);
}

// Reverses AddCharacterToCombo, which stores the character id as the row's data.
const SocialityPerson* GetSocialityRecordOf(const CHUDItem* item) {
    if (!item || !g_pSocialitySpec) return nullptr;
    return g_pSocialitySpec->GetCharacterName(static_cast<std::uint32_t>(item->GetData()));
}

CHUDListItem* AddCharacterToCombo(CHUDComboBox* combo, const SocialityPerson* person) {
    if (!combo || !person) return nullptr;
    CHUDListItem* row = combo->InsertItemAt(platform::Utf8ToWide(person->name), combo->GetItemCount());
    // An id above 2147483647 is stored as a negative number; the cast back to unsigned in
    // GetSocialityRecordOf restores it.
    if (row) row->SetData(static_cast<std::int32_t>(person->characterId));
    return row;
}

namespace {

// Index 0 puts the entry above any rows already there. Its data 0 marks it as no character, so
// readers of the selection must expect 0.
CHUDListItem* AddSelectedTopEntry(CHUDComboBox* combo, const char* textKey) {
    if (!combo) return nullptr;
    CHUDListItem* row = combo->InsertItemAt(GetHUDString(textKey), 0);
    if (!row) return nullptr;
    row->SetData(0);
    combo->SelectListItem(row);
    return row;
}

} // namespace

CHUDListItem* AddNullEntryToCombo(CHUDComboBox* combo) {
    return AddSelectedTopEntry(combo, "IDS_NULL");
}

CHUDListItem* AddNoLimitEntryToCombo(CHUDComboBox* combo) {
    return AddSelectedTopEntry(combo, "IDS_DLGGANGAPPOINT_NO_LIMIT");
}

bool HasReputation(std::int32_t reputationId, std::int32_t value) {
    if (!g_pRequtationSpec) return false;
    const ReputationValue* entry = g_pRequtationSpec->GetReputation(reputationId);
    // An unknown reputation fails even when the wanted value is 0 or negative.
    return entry && entry->value >= value;
}

bool IsVisiblePanel(CHUDWindow* window) {
    return window && window->GetTypeID() == CHUDPanel::kTypeId && window->IsVisible();
}

CHUDWindow* PickBuffSlot(CHUDWindow* const* slots, int count) {
    if (!slots || count <= 0) return nullptr;
    // The first slot not marked as used wins; a slot without the SLOT_IN_USED property counts as
    // free, and null slots are skipped.
    for (int i = 0; i < count; ++i) {
        bool used = false;
        if (slots[i] && !(slots[i]->GetPropDynamic().GetBool("SLOT_IN_USED", used) && used)) return slots[i];
    }
    CHUDWindow* candidate = nullptr;
    std::int32_t smallest = 0;
    for (int i = 0; i < count; ++i) {
        CHUDWindow* slot = slots[i];
        if (!slot) continue;
        const std::int32_t uses = slot->GetWindowData();
        if (uses == 0) continue;
        if (smallest == 0 || uses <= smallest) {
            smallest = uses;
            candidate = slot;
            slot->SetWindowData(uses + 1);
        }
    }
    return candidate;
}

// A null buff counts as hidden, but a buff whose effect record is missing counts as shown.
bool IsBuffHidden(const BuffInstance* buff) {
    if (!buff) return true;
    const SpellEffectTemplate* effect = buff->Effect();
    return effect && effect->display == 0;
}

bool ObjectCarriesBuff300008(std::uint64_t objectId, int index) {
    (void)index;
    return g_pBuffSpec && g_pBuffSpec->ObjectHasBuff(objectId, 300008) != nullptr;
}

// The list must have room for 20 handles, the capacity passed to the engine. The count is zeroed
// before the early return, so it is never left unset.
void QueryAttachedObjectsOf(engine::HOBJECT object, engine::HOBJECT* list, std::uint32_t* count) {
    if (count) *count = 0;
    if (!g_pLTCommon || !list) return;
    std::uint32_t found = 0;
    g_pLTCommon->QueryAttachedObjects(object, list, 20, &found);
    // Limits the count to the list's capacity: 25 found gives 20, which keeps loops such as the
    // one in IsObjectOrAttachment within the list.
    if (count) *count = std::min<std::uint32_t>(found, 20);
}

// Works on the list and count that QueryAttachedObjectsOf fills. With a null list only the object
// itself can match.
bool IsObjectOrAttachment(engine::HOBJECT candidate, engine::HOBJECT object, const engine::HOBJECT* list,
                          std::uint32_t count) {
    if (candidate == object) return true;
    for (std::uint32_t i = 0; list && i < count; ++i)
        if (list[i] == candidate) return true;
    return false;
}
