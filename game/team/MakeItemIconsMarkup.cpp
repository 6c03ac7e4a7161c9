#include "game/team/MakeItemIconsMarkup.h"

#include "datalayer/ActivityTemplate.h"
#include "game/richtext/RichMarkup.h"

std::string MakeItemIconsMarkup(const ActivityTemplate* activity) {
    if (!activity) return {};
    std::string icons;
    for (int i = 0; i < ActivityTemplate::kRewardItemCount; ++i) {
        const std::int32_t item = activity->RewardItem(i);
        if (item == 0) continue;
        std::string icon;
        RichMarkup_Icon(icon, 0, i, 0, item, 0);
        icons += icon;
    }
    if (icons.empty()) return {};
    return RichMarkup_Open(3) + icons + RichMarkup_Close(3);
}
