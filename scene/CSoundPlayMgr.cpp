/*
 * Builds a sound request from a named attribute and the caller's overrides, then passes it to the
 * subclass's PlaySound.
 */
#include "scene/CSoundPlayMgr.h"

#include "scene/FillSoundRequest.h"
#include "scene/SoundAttribute.h"

engine::HLTSOUND CSoundPlayMgr::PlaySoundAttribute(const engine::LTVector& position, const char* name,
                                                   float outerRadius, std::uint8_t priority, std::uint32_t extraFlags,
                                                   std::uint8_t volume, float pitch, float innerRadius,
                                                   std::uint8_t userByte) {
    if (!name || !*name) return 0;
    // A negative inner radius asks for a derived one: outer radius 400 with the default factor
    // gives 100.
    if (outerRadius > 0.0f && innerRadius < 0.0f) innerRadius = outerRadius * innerRadiusFactor_;
    engine::SoundRequest request;
    if (!FillSoundRequest(name, request, outerRadius, priority, volume, pitch, innerRadius)) return 0;
    if (volume < 100) request.flags |= kSoundFlagVolume;
    request.position = position;
    request.userByte = userByte;
    // Combined with OR, so the caller can add flags but not remove those of the attribute.
    request.flags |= extraFlags;
    return PlaySound(request);
}
