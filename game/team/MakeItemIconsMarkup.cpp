/*
 * Collects an icon element for each reward item it can resolve and wraps them in one document. The
 * wrapping comes last, so that an activity with nothing to show gives an empty string instead of
 * an empty document.
 */
#include "game/team/MakeItemIconsMarkup.h"

#include "datalayer/ActivityTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/ItemTemplate.h"
#include "game/richtext/RichMarkup.h"

namespace {
// The Icon element's kind that shows an item template by its id.
constexpr int kItemTemplateIcon = 2;
} // namespace

std::string MakeItemIconsMarkup(const ActivityTemplate* activity) {
    if (!activity || !g_pDataTemplate) return {};
    std::string icons;
    for (int i = 0; i < ActivityTemplate::kRewardItemCount; ++i) {
        const std::int32_t item = activity->RewardItem(i);
        // An id of 0 is an unused slot and is not looked up; an id without a template is skipped,
        // and later items still appear.
        const ItemTemplate* itemTemplate = item != 0 ? g_pDataTemplate->GetItemTemplate(item) : nullptr;
        if (!itemTemplate) continue;
        std::string icon;
        RichMarkup_Icon(icon, 0, itemTemplate->iconStyle, kItemTemplateIcon, item, 1);
        icons += icon;
    }
    if (icons.empty()) return {};
    return RichMarkup_Open(3) + icons + RichMarkup_Close(3);
}
