/*
 * Sends a cast request for a spell that has a template: the id in 32 bits, then one bit for the
 * Alt key.
 */
#include "game/screens/RequestCastSpell.h"

#include "datalayer/GameData.h"
#include "hudlib/HUDEntry.h"
#include "platform/VirtualKeys.h"
#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kEngineClassCast = 10;
}

bool RequestCastSpell(std::int32_t spellId) {
    if (spellId < 0 || !g_pDataTemplate || !g_pDataTemplate->GetSpellTemplate(spellId)) return false;
    MessageWriterHolder message = NewEngineMessage(kEngineClassCast);
    if (!message) return false;
    message->PutBits(static_cast<std::uint32_t>(spellId), 32);
    message->PutBits(IsHUDKeyDown(platform::VK_MENU) ? 1 : 0, 1);
    // True means the message was handed over, not that the server allowed the cast.
    return SendToServer(message, 0) == engine::LT_OK;
}
