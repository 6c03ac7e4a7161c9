// The operator's web root that the server announces; web queries extend it with their paths.
#pragma once

#include <string>

namespace datalayer {
class DataIntake;
}

class CSaleAgentSpec {
public:
    // 8-bit text; empty until the server announced it (no fetch then).
    const std::string& GetWebRootUrl() const { return webRoot_; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::string webRoot_;
};
