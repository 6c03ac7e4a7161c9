// Engine sound manager (filled in by the sound code as its operations are needed).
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
