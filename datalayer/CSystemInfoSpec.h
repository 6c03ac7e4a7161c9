// The server clock as last announced.
#pragma once

#include <cstdint>

namespace datalayer {
class DataIntake;
}

class CSystemInfoSpec {
public:
    // Milliseconds since 1970 (0 before the first announcement).
    std::int64_t GetServerTime() const { return serverTimeMs_; }
    void SetServerTime(std::int64_t ms) { serverTimeMs_ = ms; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::int64_t serverTimeMs_ = 0;
};
