// Engine widget manager. The module only checks that it is present.
#pragma once

#include "engine/IBase.h"

namespace engine {

class ILTWidgetManager : public IBase {
protected:
    ~ILTWidgetManager() = default;
};

} // namespace engine
