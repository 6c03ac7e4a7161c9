/*
 * Keeps, for each device and texture loaded from a file, a table of running counts of texels whose
 * alpha is not 255, and answers from it whether a rectangle of texture coordinates touches such a
 * texel. Loading adds an entry, while the last release, a write or the end of the device removes
 * it. The first query of an entry reads its texels through Learn; later ones need only the stored
 * counts. last_ points into the map at the entry queried last, so whatever erases an entry must
 * also clear that pointer.
 */
#include "hudlib/HUDTextureOpacity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "hudlib/HUDTextureService.h"

namespace {
// Devices made at start-up can outlive the instance at exit, or go before it was ever asked for.
enum class Life { kNone, kMade, kGone };
// A plain value outside the instance, so it can still be read after the instance's destructor has
// run.
Life g_life = Life::kNone;
} // namespace

HUDTextureOpacity::HUDTextureOpacity() {
    g_life = Life::kMade;
}

HUDTextureOpacity::~HUDTextureOpacity() {
    g_life = Life::kGone;
}

HUDTextureOpacity* HUDTextureOpacity::Live() {
    // Checked before the static below is touched, which would otherwise hand out a destroyed
    // object.
    if (g_life == Life::kGone) return nullptr;
    static HUDTextureOpacity instance;
    return &instance;
}

void HUDTextureOpacity::AddFileTexture(HUDTexture texture) {
    HUDTextureOpacity* self = Live();
    if (!self || !texture) return;
    // The first load creates the entry. Map nodes stay where they are on insertion, so last_ stays
    // valid.
    ++self->entries_[Key{&HUDTextureService::Device(), texture}].loads; // some devices share a file's texture
}

void HUDTextureOpacity::Release(HUDTexture texture) {
    HUDTextureOpacity* self = Live();
    if (!self) return;
    auto it = self->entries_.find(Key{&HUDTextureService::Device(), texture});
    // A texture loaded twice goes from 2 to 1 on the first release and keeps its entry; the second
    // release reaches 0 and erases it.
    if (it == self->entries_.end() || --it->second.loads > 0) return;
    if (self->last_ == &it->second) self->last_ = nullptr;
    self->entries_.erase(it);
}

void HUDTextureOpacity::Written(HUDTexture texture) {
    HUDTextureOpacity* self = Live();
    if (!self) return;
    auto it = self->entries_.find(Key{&HUDTextureService::Device(), texture});
    if (it == self->entries_.end()) return;
    if (self->last_ == &it->second) self->last_ = nullptr;
    // Erased whatever the load count, so queries answer false from here on and the releases still
    // to come find nothing.
    self->entries_.erase(it);
}

void HUDTextureOpacity::DeviceGone(const IHUDTextureDevice* device) {
    // Testing the state first keeps a departing device from creating the instance just to find it
    // empty.
    if (g_life != Life::kMade) return; // never asked for, or gone
    HUDTextureOpacity& self = *Live();
    // Keys sort by device before texture, so one device's entries lie side by side and the scan
    // ends at the first other device.
    const auto first = self.entries_.lower_bound(Key{device, 0});
    auto last = first;
    while (last != self.entries_.end() && last->first.first == device) ++last;
    if (first == last) return;
    self.entries_.erase(first, last);
    self.last_ = nullptr;
}

bool HUDTextureOpacity::Opaque(HUDTexture texture, float u0, float v0, float u1, float v1) {
    HUDTextureOpacity* self = Live();
    return self && self->IsOpaque(texture, u0, v0, u1, v1);
}

void HUDTextureOpacity::Learn(IHUDTextureDevice& device, HUDTexture texture, Entry& entry) {
    // Set before any step that can fail: a texture that cannot be read is tried once, and then
    // answers false through readable.
    entry.learnt = true;
    HUDTextureInfo info;
    if (!device.QueryTextureInfo(texture, info) || info.width <= 0 || info.height <= 0) return;
    const std::size_t width = static_cast<std::size_t>(info.width), height = static_cast<std::size_t>(info.height);
    // Only 32-bit texels (alpha in the fourth byte) are read.
    if (static_cast<std::size_t>(info.memorySize) != width * height * 4) return;
    int pitch = 0;
    const auto* texels = static_cast<const std::uint8_t*>(device.MapTextureForReading(texture, pitch));
    if (!texels) return;
    if (static_cast<std::size_t>(pitch) >= width * 4) {
        // The extra first row and column stay zero, so rectangles touching the top or left edge
        // need no special case.
        std::vector<std::uint32_t> sums((width + 1) * (height + 1), 0);
        std::uint32_t total = 0;
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* row = texels + y * static_cast<std::size_t>(pitch);
            std::uint32_t inRow = 0;
            for (std::size_t x = 0; x < width; ++x) {
                inRow += row[x * 4 + 3] != 255 ? 1u : 0u;
                // The count above this corner plus the count so far in this row. In a 2 x 2
                // texture whose lower right texel alone is see-through, only the last of the nine
                // cells, sums[8], becomes 1.
                sums[(y + 1) * (width + 1) + x + 1] = sums[y * (width + 1) + x + 1] + inRow;
            }
            total += inRow;
        }
        entry.readable = true;
        entry.width = info.width;
        entry.height = info.height;
        entry.seeThrough = total;
        if (total != 0 && total != width * height) entry.sums = std::move(sums);
    }
    device.UnmapTexture(texture);
}

bool HUDTextureOpacity::IsOpaque(HUDTexture texture, float u0, float v0, float u1, float v1) {
    if (!texture) return false;
    IHUDTextureDevice& device = HUDTextureService::Device();
    const Key key{&device, texture};
    Entry* entry = last_;
    // Repeated queries of one texture skip the map search. The device is part of the key, so
    // binding another device misses here.
    if (!entry || lastKey_ != key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return false;
        entry = &it->second;
        last_ = entry;
        lastKey_ = key;
    }
    if (!entry->learnt) Learn(device, texture, *entry);
    if (!entry->readable) return false;
    if (entry->seeThrough == 0) return true;
    if (!entry->sums.size()) return false; // every texel see-through
    // A NaN or infinite coordinate would make the conversion to int below undefined.
    if (!std::isfinite(u0) || !std::isfinite(v0) || !std::isfinite(u1) || !std::isfinite(v1)) return false;
    // The texels the coordinates reach, one more each side, within the texture (a coordinate outside it
    // reads the edge texel).
    const auto span = [](float a, float b, int size, int& first, int& last) {
        // Ordering the pair lets mirrored quads, whose first coordinate is the larger, work as
        // well.
        const float lo = std::min(a, b) * float(size), hi = std::max(a, b) * float(size);
        // Clamped while still a float, so that huge coordinates fit an int. With 64 texels, 0.25
        // to 0.5 gives 16 to 32, widened to texels 15 to 33; 0 to 1 gives -1 to 65, cut back to 0
        // to 63.
        first = static_cast<int>(std::floor(std::clamp(lo, -1.0f, float(size)))) - 1;
        last = static_cast<int>(std::floor(std::clamp(hi, -1.0f, float(size)))) + 1;
        first = std::clamp(first, 0, size - 1);
        last = std::clamp(last, 0, size - 1);
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(u0, u1, entry->width, x0, x1);
    span(v0, v1, entry->height, y0, y1);
    const std::size_t stride = static_cast<std::size_t>(entry->width) + 1;
    const std::uint32_t* s = entry->sums.data();
    // The count up to the far corner, less the parts above and to the left, plus their overlap,
    // which was taken off twice. Unsigned wrap-around on the way cancels out in the final sum.
    const std::uint32_t inside = s[(y1 + 1) * stride + x1 + 1] - s[y0 * stride + x1 + 1] - s[(y1 + 1) * stride + x0] +
                                 s[y0 * stride + x0];
    return inside == 0;
}
