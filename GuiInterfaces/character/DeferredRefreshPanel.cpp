/*
 * Decides between refreshing a page's parts now and noting them as bits that OnShow or Draw later
 * picks up.
 */
#include "GuiInterfaces/character/DeferredRefreshPanel.h"

#include "GuiInterfaces/common/ReachedByHUDWalk.h"

bool DeferredRefreshPanel::IsOnScreen() const {
    return IsVisible() && IsReachedByHUDWalk(this);
}

void DeferredRefreshPanel::RefreshIfStale() {
    if (!staleParts_ || !IsOnScreen()) return;
    // The bits are cleared before the refresh, so parts marked stale while RefreshParts runs stay
    // noted for the next pass.
    const Parts parts = staleParts_;
    staleParts_ = 0;
    RefreshParts(parts);
}

void DeferredRefreshPanel::RefreshOrMarkStale(Parts parts) {
    if (IsOnScreen())
        RefreshParts(parts);
    else
        MarkStale(parts);
}

void DeferredRefreshPanel::OnShow() {
    CHUDPanel::OnShow();
    RefreshIfStale();
}

void DeferredRefreshPanel::Draw(const CHUDDrawContext& context) {
    if (staleParts_) RefreshIfStale();
    CHUDPanel::Draw(context);
}
