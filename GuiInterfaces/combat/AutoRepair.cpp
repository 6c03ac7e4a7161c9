/*
 * Adds up the repair price of each damaged item worn or in the bag, and requests a repair only
 * when a worn item has dropped below 30 % durability. Bag items raise the cost but cannot trigger
 * the repair.
 */
#include "GuiInterfaces/combat/AutoRepair.h"

#include <algorithm>
#include <cstdint>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "game/items/ItemLocations.h"

namespace {
constexpr int kEquipment = 1;
constexpr std::int32_t kKindRepairItem = 59;
} // namespace

void AutoRepair(const AssistController&) {
    if (!g_pItemDAO || !g_pDataTemplate) return;
    std::int64_t cost = 0;
    bool anyWorn = false;
    bool collected = false;
    for (int container : {kEquipment, ItemContainer::kBag}) {
        for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(container)) {
            if (item.IsEmpty()) continue;
            const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item.templateId);
            if (!t || t->maxDurability <= 0) continue;
            const float m = static_cast<float>(t->maxDurability);
            const float ratio = item.durability / m;
            if (ratio >= 1.0f) continue;
            collected = true;
            if (container == kEquipment && ratio < 0.3f) anyWorn = true;
            // The price scales with the lost share and is cut to whole units, but is at least 1:
            // maximum 100, durability 25 and price 50 give 37.
            cost += std::max<std::int64_t>(1, static_cast<std::int64_t>((m - item.durability) * t->repairPrice / m));
        }
    }
    if (!anyWorn || !collected) return;
    // One currency must cover the whole cost alone; the two balances are not added together.
    if (GetSilverTicket() < cost && GetSilver() < cost) return;
    if (const ItemInstanceRecord* tool = g_pItemDAO->FindItemByKind(ItemContainer::kBag, kKindRepairItem))
        RequestItemRepair(tool, 0);
}
