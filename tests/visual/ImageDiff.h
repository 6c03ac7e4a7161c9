// A rendered image against its reference, pixel by pixel: a pixel has changed when one of its channels (red,
// green, blue, alpha) differs by more than the tolerance, or when it lies outside one of the two images (of
// different sizes). The difference image covers both: the reference dimmed to a dark grey, every changed
// pixel marked in full red.
#pragma once

#include <cstddef>
#include <string>

#include "visual/PngImage.h"

namespace visual {

class ImageDiff {
public:
    static constexpr Pixel kMark{255, 0, 0, 255};

    ImageDiff(const PngImage& reference, const PngImage& actual, int tolerance);

    std::size_t Changed() const { return changed_; }
    bool SameSize() const { return sameSize_; }
    const PngImage& Marked() const { return marked_; }
    // "x 10..19, y 4..7": the smallest rectangle holding every changed pixel ("" when none changed).
    std::string ChangedArea() const;

    // The dimmed grey an unchanged pixel of the reference shows as (never the mark).
    static Pixel Dimmed(const Pixel& reference);

private:
    std::size_t changed_ = 0;
    bool sameSize_ = true;
    int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
    PngImage marked_;
};

} // namespace visual
