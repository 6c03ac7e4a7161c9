// Magic-item (trump) experience: levels from level table 8 (read through game/screens/TrumpExpHelpers.h),
// the charge caps of the synthesis modes, and the two requests that inject experience into a trump, from
// the character's pool or from a bag item.
#pragma once

#include <cstdint>
#include <string>

struct ItemInstanceRecord;
struct TrumpRecord;

// 0 when the trump already reached the level, -1 when the level table lacks the row of level - 1, else
// the experience still missing to reach the level.
std::int32_t GetTrumpExpToLevel(const TrumpRecord& trump, std::int32_t level);
// The level a mutated trump's extra experience reaches on top of level 40; 0 for an unmutated trump or
// when a row is missing.
std::int32_t GetTrumpMutationLevel(const TrumpRecord& trump);
// The item template's name (UTF-8) of an entry whose first field is an item template id; null when the
// entry is null or the template unknown.
const char* GetItemNameOfEntry(const std::int32_t* entry);
// The level cap of a synthesis mode: 0 -> 40, 1 -> 50, 2 -> 40, else 0.
int GetTrumpChargeCap(int mode);
// The bag's experience item (kind 19) of the largest experience value, the earlier one on a tie, with
// its slot in `slot`; null when there is none.
const ItemInstanceRecord* FindBestTrumpExpItem(std::uint8_t* slot);
// INLMSG_TRUMP_INJECTEXP_FROMPOOL (425) after the notices and, with `confirm`, the question. 1 when the
// request was handled (sent, refused with a notice or cancelled), 0 when nothing could be done or the
// trump already reached the cap.
int RequestTrumpInjectExpFromPool(const ItemInstanceRecord& trumpItem, int mode, bool confirm);
// INLMSG_TRUMP_INJECTEXP_FROMTRUMPITEM (426) with the bag's best experience item, after the player
// agreed. Results as above.
int RequestTrumpInjectExpFromItem(const ItemInstanceRecord& trumpItem, int mode);
// Before the innate synthesis of trumps A and B at a level: which := 1 (A), 2 (B) or 3 (both) when the
// character's pool can raise the trumps below the level, with the explaining text; errors 19401 to 19403
// when it cannot. Nothing changes when neither is below the level or a record is missing.
void ComputeInnateAutoExp(std::int32_t level, const TrumpRecord* a, const TrumpRecord* b, int* which,
                          std::wstring* text);
