/*
 * Decodes one buff straight into the caller's object, which a false return leaves partly
 * overwritten.
 */
#include "datalayer/ReadBuffInstance.h"

#include <cstring>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"

bool ReadBuffInstance(engine::MessageReader& r, BuffInstance& b) {
    b.buffId = static_cast<std::int32_t>(r.TakeBits(32));
    b.remainingSeconds = static_cast<std::int32_t>(r.TakeBits(32));
    b.StartCounting();
    b.timeLimited = static_cast<std::uint8_t>(r.TakeBits(8));
    b.stackCount = static_cast<std::int32_t>(r.TakeBits(32));
    for (float& v : b.values) {
        // The float travels as its bit pattern, which a cast would convert as a number: 0x3F800000
        // must become 1.0, not 1065353216.
        std::uint32_t bits = r.TakeBits(32);
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&v, &bits, sizeof v);
    }
    // Null while no template data exists.
    b.effect = g_pDataTemplate ? g_pDataTemplate->GetSpellEffectTemplate(b.buffId) : nullptr;
    return !r.Overrun();
}
