/*
 * Compares two images over the larger of their widths and heights and paints the result as it
 * goes. The constructor does all the work in one pass: it classes each pixel, paints it, counts it
 * if changed and widens the bounding box. The accessors afterwards only read what that pass
 * stored.
 */
#include "visual/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace visual {

namespace {

// The comparison is strict: with tolerance 2, channel values 10 and 12 match while 10 and 13
// differ.
bool Differs(const Pixel& a, const Pixel& b, int tolerance) {
    return std::abs(int(a.r) - int(b.r)) > tolerance || std::abs(int(a.g) - int(b.g)) > tolerance ||
           std::abs(int(a.b) - int(b.b)) > tolerance || std::abs(int(a.a) - int(b.a)) > tolerance;
}

bool Inside(const PngImage& image, int x, int y) {
    return x < image.Width() && y < image.Height();
}

} // namespace

// The weights add up to 256, so white gives 255 / 4 = 63; the reference's alpha is ignored.
Pixel ImageDiff::Dimmed(const Pixel& reference) {
    // A quarter of the reference's brightness, as grey: 0..63, so the red marks stand out on any screen.
    const int grey = (int(reference.r) * 77 + int(reference.g) * 150 + int(reference.b) * 29) / 256 / 4;
    return Pixel{std::uint8_t(grey), std::uint8_t(grey), std::uint8_t(grey), 255};
}

ImageDiff::ImageDiff(const PngImage& reference, const PngImage& actual, int tolerance)
    : sameSize_(reference.Width() == actual.Width() && reference.Height() == actual.Height()),
      marked_(std::max(reference.Width(), actual.Width()), std::max(reference.Height(), actual.Height()),
              Pixel{0, 0, 0, 255}) {
    for (int y = 0; y < marked_.Height(); ++y) {
        for (int x = 0; x < marked_.Width(); ++x) {
            const bool inReference = Inside(reference, x, y), inActual = Inside(actual, x, y);
            // The bounds tests come first so that At is reached only for coordinates inside both
            // images.
            const bool changed = !inReference || !inActual || Differs(reference.At(x, y), actual.At(x, y), tolerance);
            if (!changed) {
                if (inReference) marked_.At(x, y) = Dimmed(reference.At(x, y));
                continue;
            }
            marked_.At(x, y) = kMark;
            // The first change seeds the box; from the initial 0, a first change at x 10 would
            // leave minX_ at 0.
            if (changed_++ == 0) {
                minX_ = maxX_ = x;
                minY_ = maxY_ = y;
            }
            minX_ = std::min(minX_, x);
            maxX_ = std::max(maxX_, x);
            minY_ = std::min(minY_, y);
            maxY_ = std::max(maxY_, y);
        }
    }
}

std::string ImageDiff::ChangedArea() const {
    if (changed_ == 0) return std::string();
    return "x " + std::to_string(minX_) + ".." + std::to_string(maxX_) + ", y " + std::to_string(minY_) + ".." +
           std::to_string(maxY_);
}

} // namespace visual
