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
    engine::MessageWriter* writer = NewEngineMessage(kEngineClassCast);
    if (!writer) return false;
    writer->PutBits(static_cast<std::uint32_t>(spellId), 32);
    writer->PutBits(IsHUDKeyDown(platform::VK_MENU) ? 1 : 0, 1);
    return SendToServer(writer, 0) == engine::LT_OK;
}
