// Checks several feature dialogs share: may the player cast, switch the server line, use a noble
// privilege or enter an instance queue now; gang, reputation and buff helpers; the entries of the member
// combo boxes; attached objects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LTTypes.h"

class CHUDComboBox;
class CHUDItem;
class CHUDListItem;
class CHUDWindow;
struct BuffInstance;
struct NobleLevelTemplate;
struct SocialityPerson;

// 1 usable, 2 not learned, unknown or never cast from a bar (kind 14), 3 a spell of an equipped trump
// that may not be used now, 4 a spell whose group is above 2000.
int GetSpellUsability(std::int32_t spellId);

// 0 granted, 1 not granted, 2 granted but the value is below the privilege's limit.
int CheckNoblePrivilege(std::int32_t type, std::int32_t nobleLevel, std::int32_t value);
// The same for the privileges of one noble level's record.
int NobleLevelGrantsPrivilege(const NobleLevelTemplate& record, std::int32_t type, std::int32_t nobleLevel,
                              std::int32_t value);

bool HasGangRight1();
bool HasGangRight2();
// True when the local character holds a gang post (1 to 6).
bool IsPlayerInGang();
// The gang's members that the sociality lists know, sorted by name.
void GetSortedGangMembers(std::vector<const SocialityPerson*>& out);
// True when a's name sorts before b's (GBK byte order).
bool CompareSocialityNames(const SocialityPerson* a, const SocialityPerson* b);
// The sociality record of the character whose id a combo row carries as its data; null without a row or
// a record.
const SocialityPerson* GetSocialityRecordOf(const CHUDItem* item);
// Appends a row with the character's name and its id as the data; the row, or null without a combo or
// a record.
CHUDListItem* AddCharacterToCombo(CHUDComboBox* combo, const SocialityPerson* person);
// Puts the "none" entry ("IDS_NULL") or the "no limit" entry ("IDS_DLGGANGAPPOINT_NO_LIMIT") at the top
// with data 0 and selects it.
CHUDListItem* AddNullEntryToCombo(CHUDComboBox* combo);
CHUDListItem* AddNoLimitEntryToCombo(CHUDComboBox* combo);

// True when the reputation exists and its points reach the value.
bool HasReputation(std::int32_t reputationId, std::int32_t value);
// The local player is dead; carries the buff; carries a buff of the kind (false without a player).
bool LocalPlayerIsDead();
bool LocalPlayerHasBuff(std::int32_t buffId);
bool LocalPlayerHasBuffKind(std::int32_t kind);
// True for a visible panel (type 27): the predicate that finds a dialog's shown tab page.
bool IsVisiblePanel(CHUDWindow* window);

// The first slot not marked "SLOT_IN_USED"; otherwise the least used slot (use counters in the slots'
// user values; ties go to the later slot), whose counter goes up with every running minimum passed.
// Null when every counter is 0 or there are no slots.
CHUDWindow* PickBuffSlot(CHUDWindow* const* slots, int count);
// True for no buff or a buff that is never displayed.
bool IsBuffHidden(const BuffInstance* buff);
// True when the object carries buff 300008.
bool ObjectCarriesBuff300008(std::uint64_t objectId, int index);

// Fills the caller's list (room for 20) with the objects attached to the object.
void QueryAttachedObjectsOf(engine::HOBJECT object, engine::HOBJECT* list, std::uint32_t* count);
// True when the candidate is the object or one of the first count entries of the list.
bool IsObjectOrAttachment(engine::HOBJECT candidate, engine::HOBJECT object, const engine::HOBJECT* list,
                          std::uint32_t count);
