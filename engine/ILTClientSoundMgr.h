// Engine sound manager: the operations the sound code calls.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

class ILTClientSoundMgr : public IBase {
public:
    virtual LTRESULT ChangeMasterVolume(float volume) = 0;

protected:
    ~ILTClientSoundMgr() = default;
};

} // namespace engine
