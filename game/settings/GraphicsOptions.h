// The graphics choices offered to the player: the display modes and multisample levels of the graphics
// device (here: the platform's display-mode setting) written into the system profile where absent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UIProfile;

class GraphicsOptions {
public:
    struct Mode {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t bitsPerPixel = 32;
        bool operator==(const Mode& o) const {
            return width == o.width && height == o.height && bitsPerPixel == o.bitsPerPixel;
        }
    };
    struct Adapter {
        std::int32_t usable = 0;
        char driver[128] = {};
        char description[128] = {};
        std::vector<Mode> modes;
    };

    // Enumerates and writes the system profile (nothing without one).
    GraphicsOptions();
    explicit GraphicsOptions(UIProfile* profile);

    int Load();
    // 0: the adapter already has the mode; 1: added to a known adapter; 2: new adapter added with it.
    int AddMode(const Adapter& adapter, const Mode& mode);
    const std::vector<Adapter>& Adapters() const { return adapters_; }
    const std::vector<std::string>& Resolutions() const { return resolutions_; }
    int DefaultResolution() const { return defaultResolution_; }

private:
    UIProfile* profile_;
    std::vector<Adapter> adapters_;
    std::vector<std::string> resolutions_;
    int defaultResolution_ = -1;
};

// 1 for a device of the two accepted vendors that is not listed as refused; 0 otherwise.
int IsDeviceAccepted(std::uint32_t vendorId, std::uint32_t deviceId);
