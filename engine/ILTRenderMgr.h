// Engine render targets and effect shaders (filled in as the scene code needs them).
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

class ILTRenderMgr : public IBase {
public:
    virtual LTRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height, HRENDERTARGET* target) = 0;

protected:
    ~ILTRenderMgr() = default;
};

}  // namespace engine
