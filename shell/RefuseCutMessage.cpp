/*
 * Answers whether a message was cut short, from the reader itself or from a flag kept for the
 * delivery under way, and logs each refusal.
 */
#include "shell/RefuseCutMessage.h"

#include "engine/LTMessage.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

namespace {

bool g_deliveryIntakeCut = false;

bool Refuse(std::uint32_t messageId, const char* handler) {
    if (g_pLTClient)
        g_pLTClient->DebugPrint(
            platform::FormatNarrow("%s: message %u cut short was refused", handler ? handler : "?", messageId).c_str());
    // The constant true lets both callers write test && Refuse(...), so the line is logged only
    // when the test holds.
    return true;
}

} // namespace

bool RefuseCutMessage(const engine::MessageReader& reader, std::uint32_t messageId, const char* handler) {
    return reader.Overrun() && Refuse(messageId, handler);
}

bool RefuseCutIntake(std::uint32_t messageId, const char* handler) {
    return g_deliveryIntakeCut && Refuse(messageId, handler);
}

bool SetDeliveryIntakeCut(bool cut) {
    const bool before = g_deliveryIntakeCut;
    g_deliveryIntakeCut = cut;
    return before;
}
