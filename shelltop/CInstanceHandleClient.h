// The module's instance handle object, registered as "IInstanceHandleClient.Default".
#pragma once

#include <cstdint>

#include "engine/IInstanceHandleClient.h"

namespace shell {

class CInstanceHandleClient final : public engine::IInstanceHandleClient {
public:
    const char* GetClassName() override { return "CInstanceHandleClient"; }
    void SetInstanceHandle(std::uint32_t handle) override { handle_ = handle; }
    std::uint32_t GetInstanceHandle() override { return handle_; }

private:
    std::uint32_t handle_ = 0;
};

} // namespace shell
