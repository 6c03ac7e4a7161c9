/*
 * Shows the minimum star count of a linked set on a row of star windows and counts the lit ones.
 * Both display functions reset the whole row first and then switch on the leading stars, so they
 * can be called again after the levels change.
 */
#include "game/hints/LinkEquipStars.h"

#include <algorithm>

#include "game/hints/LinkEquipHint.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDWindow.h"

void ShowLinkEquipStars(CHUDWindow* const* stars, int count, const LinkEquipLevels& levels) {
    for (int i = 0; i < count; ++i) {
        CHUDWindow* star = stars[i];
        if (!star) continue;
        star->ShowSprite(0);
        RichTooltip* tooltip = ShowLinkEquipHint(&levels);
        if (!tooltip) {
            // Clears a tooltip left from an earlier call.
            star->SetTipsText(nullptr, 1);
            continue;
        }
        // Holds a reference across the handover, so the tooltip cannot vanish during the call.
        tooltip->AddRef();
        star->SetTipsText(tooltip, 1);
        tooltip->Release();
    }
    // Clamped to the row.
    const int shown = std::min(std::max(levels.minStar, 0), count);
    for (int i = 0; i < shown; ++i)
        if (stars[i]) stars[i]->ShowSprite(1);
}

void ShowLinkEquipStarPictures(CHUDWindow* const* stars, int count, const LinkEquipLevels& levels) {
    ShowLinkEquipStars(stars, count, levels);
    for (int i = 0; i < count; ++i)
        if (stars[i]) stars[i]->Show(0);
    const int shown = std::min(std::max(levels.minStar, 0), count);
    for (int i = 0; i < shown; ++i)
        if (stars[i]) stars[i]->Show(1);
}

int CountLitStars(CHUDWindow* const* stars, int count) {
    int shown = 0;
    for (int i = 0; i < count; ++i)
        if (stars[i] && stars[i]->GetSprite() && stars[i]->GetSprite()->IsVisible()) ++shown;
    return shown;
}
