/*
 * Accepting an instance invitation runs three checks in order, and only when all pass does the
 * answer go out.
 */
#include "GuiInterfaces/screens/DlgInviteInstance.h"

#include "scene/PlayerMgr.h"
#include "shell/PromptService.h"

namespace {
constexpr std::uint32_t kStatusDead = 0x400000;
constexpr std::uint32_t kStatusFlying = 2048;
} // namespace

void DlgInviteInstance::Accept() {
    if (!CanAccept()) return;
    // A character both dead and flying sees 16550 alone, because this test returns first.
    if (HasGameStatus(kStatusDead)) {
        PromptService_Instance().ShowErrorMessage(16550);
        return;
    }
    if (HasGameStatus(kStatusFlying)) {
        PromptService_Instance().ShowErrorMessage(16551);
        return;
    }
    SendAccept();
}

void DlgInviteInstance::SetupText(const InvitePayload& payload) {
    DlgInvite::SetupText(payload);
}
