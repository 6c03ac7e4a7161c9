// The assistant page's stored-settings message (INLMSG_NTFY_CHAR_SETTING 758: kind, length, Base64 text)
// and the removed-item GUID (INLMSG_NOTIFY_ASS_REMOV_WORLDEITEM 120), without a HUD: the first byte picks
// the message, the rest is the payload. Whatever arrives, the search radius stays within 0..4000 and a
// potion GUID is empty or exactly 36 characters.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "fuzz/FuzzInput.h"
#include "host/BitMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PanelPropertyAssistant* page = new PanelPropertyAssistant(nullptr);
    fuzz::FuzzInput in(data, size);
    const std::uint32_t id = (in.Byte() & 1) ? 120 : 758;
    const std::vector<std::uint8_t> bytes = in.Rest();
    engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
    if (page->OnMessage(id, reader) != 1) std::abort();
    reader->Release();
    const BattleSettings& fight = page->GetController().Settings();
    if (fight.radius < 0 || fight.radius > BattleSettings::kMaxRadius) std::abort();
    for (const std::string& guid : page->GetRecoverSettings().guid)
        if (!guid.empty() && guid.size() != RecoverSettings::kGuidLength) std::abort();
    return 0;
}
