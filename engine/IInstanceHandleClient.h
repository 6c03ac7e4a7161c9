// The module's instance handle, registered by the module as "IInstanceHandleClient.Default".
#pragma once

#include <cstdint>

#include "engine/IBase.h"

namespace engine {

class IInstanceHandleClient : public IBase {
public:
    virtual void SetInstanceHandle(std::uint32_t handle) = 0;
    virtual std::uint32_t GetInstanceHandle() = 0;

protected:
    ~IInstanceHandleClient() = default;
};

} // namespace engine
