#include "shell/RefuseCutMessage.h"

#include "engine/LTMessage.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

bool RefuseCutMessage(const engine::MessageReader& reader, std::uint32_t messageId, const char* handler) {
    if (!reader.Overrun()) return false;
    if (g_pLTClient)
        g_pLTClient->DebugPrint(
            platform::FormatNarrow("%s: message %u cut short was refused", handler ? handler : "?", messageId).c_str());
    return true;
}
