/*
 * Requests XP activation from the server and turns a drop on the bar into a spell slot exchange.
 * ActivateXp moves state_ to 3 once its request is sent, so a repeated call does nothing until
 * state_ is 2 or 4 again.
 */
#include "GuiInterfaces/DlgTrumpShortcutBar.h"

#include "GuiInterfaces/HUDSlot.h"
#include "game/common/SharedRequests.h"
#include "hudlib/HUDDragArgs.h"
#include "scene/ActionRules.h"
#include "shell/ShellMessages.h"

DlgTrumpShortcutBar* g_pDlgTrumpShortcutBar = nullptr;

namespace {
constexpr std::int32_t kTitleSpellContainer = 6;
constexpr std::int32_t kShortcutContainer = 7;
} // namespace

DlgTrumpShortcutBar::DlgTrumpShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpShortcutBar = this;
}

DlgTrumpShortcutBar::~DlgTrumpShortcutBar() {
    if (g_pDlgTrumpShortcutBar == this) g_pDlgTrumpShortcutBar = nullptr;
}

void DlgTrumpShortcutBar::ActivateXp() {
    if ((state_ != 2 && state_ != 4) || IsActionBlocked(120, true)) return;
    SendToServer(NewGameMessage(6, 413), 0); // INLMSG_TRUMP_REQUESTACTIVEXP
    state_ = 3;
}

void TrumpShortcutBar_OnDrop(CHUDDragArgs* args) {
    if (!args) return;
    // Refused first, so the early return below leaves the drop rejected; acceptance needs two
    // slots and a target tagged as container 7.
    args->SetResultFlag(HUDDragResult::Accept, false);
    auto* source = dynamic_cast<HUDSlot*>(args->source);
    auto* target = dynamic_cast<HUDSlot*>(args->target);
    if (!source || !target || target->slotTag != kShortcutContainer) return;
    RequestExchangeSpellSlots(kTitleSpellContainer, source->slotIndex, kShortcutContainer, target->slotIndex);
    args->SetResultFlag(HUDDragResult::Accept, true);
}
