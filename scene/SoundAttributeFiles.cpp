/*
 * Collects the sound files of one attribute with their weights, then turns the weights into
 * running totals. Entry i of paths belongs to entry i of weights.
 */
#include "scene/SoundAttributeFiles.h"

#include <cstring>
#include <limits>

SoundAttributeFiles::SoundAttributeFiles() {
    std::memset(name, 0, sizeof name);
    std::memset(rootName, 0, sizeof rootName);
}

SoundAttributeFiles::~SoundAttributeFiles() {
    Clear();
}

void SoundAttributeFiles::CopyName(char (&field)[kNameSize], const char* text) {
    std::memset(field, 0, kNameSize);
    if (!text) return;
    std::size_t n = std::strlen(text);
    // Longer text is cut to 63 bytes, which leaves the last zero as terminator.
    if (n > kNameSize - 1) n = kNameSize - 1;
    std::memcpy(field, text, n);
}

void SoundAttributeFiles::AddPath(const char* path, float weight) {
    paths.emplace_back(path ? path : "");
    weights.push_back(weight);
    count = static_cast<std::uint32_t>(paths.size());
}

// Call once, after the last AddPath: a second call would accumulate the totals again. Weights 1,
// 1, 2 become 0.25, 0.5, 1.
void SoundAttributeFiles::MakeCumulative() {
    float sum = 0.0f;
    for (float w : weights) sum += w;
    float running = 0.0f;
    for (float& w : weights) {
        if (sum == 0.0f) {
            w = std::numeric_limits<float>::quiet_NaN();
            continue;
        }
        running += w / sum;
        w = running;
    }
}

void SoundAttributeFiles::Clear() {
    paths.clear();
    weights.clear();
    count = 0;
}
