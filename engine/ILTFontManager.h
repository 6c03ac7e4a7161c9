// Engine font manager. The module only checks that it is present (the HUD draws its own glyphs).
#pragma once

#include "engine/IBase.h"

namespace engine {

class ILTFontManager : public IBase {
protected:
    ~ILTFontManager() = default;
};

} // namespace engine
