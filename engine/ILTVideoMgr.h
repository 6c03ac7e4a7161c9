// Engine video streams: the stream player sets the volume and closes the stream.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

class ILTVideoMgr : public IBase {
public:
    // Volume in hundredths of a decibel: 0 is full volume, -10000 silence.
    virtual LTRESULT SetVideoVolume(std::int32_t volume) = 0;
    virtual LTRESULT CloseVideo() = 0;

protected:
    ~ILTVideoMgr() = default;
};

} // namespace engine
