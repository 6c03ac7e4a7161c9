/*
 * Draws a background beneath the children and reports changes of visibility as events. The
 * constructors all end in the one that takes a type id, which lets a derived class pass its own.
 * Show fires through OnShow and OnHide, but only after SetLoaded, which the panel reader calls at
 * the end of a load.
 */
#include "hudlib/HUDPanel.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDStyleStates.h"

CHUDPanel::CHUDPanel(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDPanel(kTypeId, parent, id, rect) {}

CHUDPanel::CHUDPanel(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(typeId, parent, id, rect) {}

// The id of -1 marks a panel without one yet; the reader's LoadInto replaces it with the id from
// the layout.
CHUDPanel::CHUDPanel(CHUDWindow* parent) : CHUDPanel(kTypeId, parent, -1, HUD_RECT()) {}

CHUDPanel::~CHUDPanel() = default;

void CHUDPanel::Show(int flag) {
    const int show = flag ? 1 : 0;
    // Compares the flag reduced to 0 or 1, so Show(5) on a visible panel changes nothing and fires
    // no second event.
    if (show == visible_) return;
    CHUDContainer::Show(show);
    if (!loaded_) return;
    if (show)
        OnShow();
    else
        OnHide();
}

void CHUDPanel::OnShow() {
    CHUDEventArgs args(this, id_, HUDEvent::PanelShow);
    FireEvent(HUDEvent::PanelShow, args, true);
}

void CHUDPanel::OnHide() {
    CHUDEventArgs args(this, id_, HUDEvent::PanelHide);
    FireEvent(HUDEvent::PanelHide, args, true);
}

void CHUDPanel::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    DrawBackground(context);
    CHUDContainer::Draw(context);
}

void CHUDPanel::DrawBackground(const CHUDDrawContext& context) {
    const HUD_POSITION at = GetScreenPos();
    // Style and size are handed over at each draw, so a change to either shows in the next one.
    background_.SetStyle(GetSplitStyle());
    background_.SetSize(GetSize());
    int state = kHUDStateNormal;
    if (context.drawState == kHUDStateDisable || !enabled_)
        state = kHUDStateDisable;
    else if (GetFocus())
        state = kHUDStateFocus;
    background_.SetState(state);
    background_.Draw(at, context.clip);
}
