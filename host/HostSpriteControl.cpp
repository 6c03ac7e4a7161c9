/*
 * Answers for a single animation, number 0: any other number has no frames, length 0 and no
 * texture, and a frame index past the list gives texture 0.
 */
#include "host/HostSpriteControl.h"

#include "host/HostTextureStore.h"

namespace host {

std::uint32_t HostSpriteControl::FrameCount(std::uint32_t animation) {
    return animation == 0 ? static_cast<std::uint32_t>(file_.frames.size()) : 0;
}

std::uint32_t HostSpriteControl::AnimationLength(std::uint32_t animation) {
    return animation == 0 ? file_.length : 0;
}

engine::HTEXTURE HostSpriteControl::FrameTexture(std::uint32_t animation, std::uint32_t frame) {
    if (animation != 0 || frame >= file_.frames.size()) return 0;
    return textures_.Load(file_.frames[frame]);
}

} // namespace host
