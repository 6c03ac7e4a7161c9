// Which texels of the textures loaded from image files are opaque. Such a texture's texels never change
// while it is loaded, so they are read once (through the device's map), the first time a quad of it asks.
// The renderer lets an opaque quad lie over drawing it covers without having that drawing batched first:
// nearer, it hides what it covers whichever is drawn first (see CHUDRenderer).
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "hudlib/IHUDTextureDevice.h"

class HUDTextureOpacity {
public:
    // Each answers as for no texture after the instance has gone at exit (devices and the HUD's resources
    // can outlive it).
    // A texture loaded from a file (once more: each load is released on its own).
    static void AddFileTexture(HUDTexture texture);
    // One load released; what was learnt goes with the last.
    static void Release(HUDTexture texture);
    // Its texels are about to be written: never asked about again while it lives.
    static void Written(HUDTexture texture);
    // A device going away (its destructor): its textures with it (another may take its place and its
    // texture ids).
    static void DeviceGone(const IHUDTextureDevice* device);

    // Whether every texel a quad with texture coordinates (u0, v0) to (u1, v1) can read is opaque (alpha
    // 255). Texels are read by point at the pixels' coordinates; the texel next to each edge counts too,
    // so filtering that reaches a neighbour cannot read a see-through one. False for a texture not loaded
    // from a file, written since, or whose texels cannot be read as 32-bit ones.
    static bool Opaque(HUDTexture texture, float u0, float v0, float u1, float v1);

    ~HUDTextureOpacity();

private:
    HUDTextureOpacity();
    static HUDTextureOpacity* Live(); // null once gone
    bool IsOpaque(HUDTexture texture, float u0, float v0, float u1, float v1);
    struct Entry {
        int loads = 0;
        bool learnt = false;
        bool readable = false;
        int width = 0, height = 0;
        std::uint32_t seeThrough = 0; // texels whose alpha is not 255
        // Counts of see-through texels above and left of each corner, (width + 1) x (height + 1); kept only
        // when some but not all texels are see-through.
        std::vector<std::uint32_t> sums;
    };
    static void Learn(IHUDTextureDevice& device, HUDTexture texture, Entry& entry);

    // By device and texture: a texture is asked about on the device bound at the time.
    using Key = std::pair<const IHUDTextureDevice*, HUDTexture>;
    std::map<Key, Entry> entries_;
    Key lastKey_{nullptr, 0};
    Entry* last_ = nullptr;
};
