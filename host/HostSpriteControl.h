// The frames of one sprite object of the host: one animation whose frame textures are loaded from the
// sprite file's image names each time they are asked for; every texture handed out belongs to the
// caller, which drops it.
#pragma once

#include "engine/LTTypes.h"
#include "host/HostSpriteFile.h"

namespace host {

class HostTextureStore;

class HostSpriteControl : public engine::ILTSpriteControl {
public:
    HostSpriteControl(HostSpriteFile file, HostTextureStore& textures) : file_(std::move(file)), textures_(textures) {}
    ~HostSpriteControl() override = default;

    std::uint32_t AnimationCount() override { return 1; }
    std::uint32_t FrameCount(std::uint32_t animation) override;
    std::uint32_t AnimationLength(std::uint32_t animation) override;
    // A new texture of the frame's image; 0 outside the animation or when the image is not found.
    engine::HTEXTURE FrameTexture(std::uint32_t animation, std::uint32_t frame) override;

    const HostSpriteFile& File() const { return file_; }

private:
    HostSpriteFile file_;
    HostTextureStore& textures_;
};

} // namespace host
