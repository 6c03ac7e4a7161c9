// Assorted client state: the selected target and the settings handed over by the console.
#pragma once

#include <cstdint>
#include <string>

namespace datalayer {
class DataIntake;
}

class CMiscSpec {
public:
    // True for objects whose model texture the client may compose: the local character and the
    // characters the server has described.
    bool IsObjectInteractive(std::uint64_t id) const;
    bool IsObjectInteractive(std::uint32_t idLow, std::uint32_t idHigh) const {
        return IsObjectInteractive(static_cast<std::uint64_t>(idHigh) << 32 | idLow);
    }
    // The console "Play" command hands its last argument.
    void LoadMiscSettings(const char* text) { miscSettings_ = text ? text : ""; }
    const std::string& GetMiscSettings() const { return miscSettings_; }
    // 0 = none.
    std::uint64_t GetSelectedTargetId() const { return selectedTarget_; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::string miscSettings_;
    std::uint64_t selectedTarget_ = 0;
};
