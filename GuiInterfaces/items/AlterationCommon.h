// What the item alteration pages share: the item kinds they take, bag look-ups, bag slot locks, the
// refusal texts, tool icons with their counts and marks, the recommended-goods marks of the side window
// and the requests they send.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "shell/PromptService.h"

class CHUDWindow;
class HeldItem;
class HUDSlot;
class ItemSlotObject;
struct ItemInstanceRecord;
struct ItemTemplate;

namespace alteration {

constexpr std::int32_t kBag = 2;
constexpr std::int32_t kKindEquipment = 1;
constexpr std::int32_t kKindGem = 9;
constexpr std::int32_t kKindUpgradeTool = 34;
constexpr std::int32_t kKindRemovalTool = 55;
constexpr std::int32_t kKindCharm = 56;
constexpr std::int32_t kKindGuaranteeTool = 61;
// The object flags of the pages' icons.
constexpr std::uint32_t kFlagInUse = 0x01;
constexpr std::uint32_t kFlagGreyed = 0x04;

const ItemTemplate* Template(std::int32_t templateId);
const ItemTemplate* TemplateOf(const ItemInstanceRecord* item);
bool InBag(const ItemInstanceRecord& item);
// Bag counts: CountItemsByTemplate with filter 0 any, 1 bound, 2 unbound; the Ex form 1 locked, 2 unlocked.
int BagCount(std::int32_t templateId, int filter = 0);
int BagCountEx(std::int32_t templateId, int mode);

template <class... Args>
void Error(std::int32_t errorId, const Args&... args) {
    PromptService_Instance().ShowErrorMessage(errorId, args...);
}

// Bag slot locks; the Release forms enable the slot (or template) and forget it (-1).
void LockBagSlot(std::int32_t slot);
void ReleaseBagSlot(std::int32_t& slot);
void LockTemplate(std::int32_t templateId);
void ReleaseTemplate(std::int32_t& templateId);

// Slot icons. The item placed from the bag shows by its bag position (mode 1), with its own bound and
// lock marks; a template shows by template. Null when nothing could be made (the slot is emptied).
ItemSlotObject* ShowBagItem(HUDSlot* slot, const ItemInstanceRecord* item);
// The item a page holds, as it was put in (its record, mode 2), with its bound and lock marks; the slot is
// emptied when nothing is held. The icon points at the held record: the page keeps the HeldItem.
ItemSlotObject* ShowHeldItem(HUDSlot* slot, const HeldItem& held);
ItemSlotObject* ShowTemplate(HUDSlot* slot, std::int32_t templateId);
void ClearSlot(HUDSlot* slot);
ItemSlotObject* SlotItem(HUDSlot* slot);
// The slots of a page hold items under work: none of them starts a drag.
void MakeSlotsFixed(CHUDWindow* page);
bool HasIcon(HUDSlot* slot);
// "%d" of the count when it reaches `least`, else empty.
std::wstring CountText(int count, int least = 2);
// A tool shown by template: the bound mark when every such tool in the bag is bound, the lock mark when
// every one is locked (nothing with none in the bag).
void SetToolMarks(ItemSlotObject* icon, std::int32_t templateId);

// The recommended-goods marks of the side window registered for the page's window name.
void MarkRecommendedGoods(CHUDWindow* page, std::int32_t templateId);
void ClearRecommendedGoods(CHUDWindow* page);

// [class 6][id][each value as 32 bits].
void Send(std::uint32_t id, std::initializer_list<std::int32_t> values);
// The success effect at preset placement 1, scale 70.
void PlaySuccessEffect(const char* name);
// A one-shot result sprite on a slot, shown.
void ShowResultSprite(HUDSlot* slot, const char* sprite);
void PlaySound(std::int32_t soundId);

// The item's remaining time or timed flag is set.
bool IsTimed(const ItemInstanceRecord& item);

} // namespace alteration
