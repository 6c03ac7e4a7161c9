// The HUD model pictures (models drawn into HUD pictures through render targets).
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

class ModelPictureList {
public:
    void RenderAll(float frameTime) { ++renders_; }
    void DropModel(engine::HOBJECT object) {}
    void ReleaseAll() { ++releases_; }
    std::uint32_t Renders() const { return renders_; }
    std::uint32_t Releases() const { return releases_; }

private:
    std::uint32_t renders_ = 0;
    std::uint32_t releases_ = 0;
};

ModelPictureList& ModelPictureList_Instance();
