/*
 * Turns a spell id into a cast request: the usability code decides whether to send, show an error
 * or stop silently, and the guides hear of the cast only after the message has gone out.
 */
#include "GuiInterfaces/screens/RequestCastSpell.h"

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "game/common/SharedChecks.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "hudlib/HUDEntry.h"
#include "platform/VirtualKeys.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kEngineClassCast = 10;
constexpr int kGuideEventCast = 55;
} // namespace

bool RequestCastSpell(std::int32_t spellId) {
    // Only code 1 goes on to the send. Codes 4 and 3 each have their own error text, and any other
    // code ends without one.
    switch (GetSpellUsability(spellId)) {
        case 1:
            break;
        case 4:
            PromptService_Instance().ShowErrorMessage(700);
            return false;
        case 3:
            PromptService_Instance().ShowErrorMessage(17550);
            return false;
        default:
            return false;
    }
    MessageWriterHolder message = NewEngineMessage(kEngineClassCast);
    if (!message) return false;
    // The id travels as its 32-bit pattern, so -1 would go out as 0xFFFFFFFF. The single Alt bit
    // must follow it, since the fields are written in sequence.
    message->PutBits(static_cast<std::uint32_t>(spellId), 32);
    message->PutBits(IsHUDKeyDown(platform::VK_MENU) ? 1 : 0, 1);
    SendToServer(message, 0);
    if (const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr)
        ReportGuideEvent(kGuideEventCast, spell->castKind);
    return true;
}
