/*
 * Holds an image as one top-first block of RGBA pixels and moves it to and from PNG files through
 * FreeImage bitmaps. Load and Save both copy pixel by pixel, turning the row order round and
 * placing the channels by FreeImage's own indices. Each frees its bitmap before returning, so none
 * outlives a call. The comparisons work on the pixel block alone.
 */
#include "visual/PngImage.h"

#include <FreeImage.h>

#include <algorithm>
#include <filesystem>

namespace visual {

// Negative sizes become 0 and give an empty image. The product is taken in size_t, so large sizes
// do not overflow int.
PngImage::PngImage(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::size_t(width_) * height_, fill) {}

bool PngImage::Load(const std::string& path, std::string* error) {
    // Returns false so that each failure can leave in one statement; error may be null. Every
    // failure comes before *this is assigned, so a failed Load leaves the old image in place.
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    // FreeImage looks at the file's signature here, so another format under a .png name is
    // refused.
    if (FreeImage_GetFileType(path.c_str(), 0) != FIF_PNG) return fail("not a PNG file");
    FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path.c_str(), PNG_DEFAULT);
    if (!loaded) return fail("damaged PNG (cannot be decoded)");
    // A 32-bit PNG (every screenshot and reference) is read as it is; others are converted first.
    FIBITMAP* bitmap = loaded;
    // The conversion makes a new bitmap, so the loaded one is freed at once, even if the
    // conversion failed; from here on only bitmap is to be freed.
    if (FreeImage_GetImageType(loaded) != FIT_BITMAP || FreeImage_GetBPP(loaded) != 32) {
        bitmap = FreeImage_ConvertTo32Bits(loaded);
        FreeImage_Unload(loaded);
    }
    if (!bitmap) return fail("PNG of a pixel type that cannot be read");
    const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
    *this = PngImage(w, h);
    for (int y = 0; y < h; ++y) {
        const BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y); // FreeImage rows are bottom-up
        for (int x = 0; x < w; ++x) {
            const BYTE* p = row + x * 4;
            At(x, y) = Pixel{p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE], p[FI_RGBA_ALPHA]};
        }
    }
    FreeImage_Unload(bitmap);
    return true;
}

bool PngImage::Save(const std::string& path, std::string* error) const {
    FIBITMAP* bitmap = FreeImage_Allocate(width_, height_, 32);
    if (!bitmap) {
        if (error)
            *error = path + ": cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) + " image";
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height_ - 1 - y);
        for (int x = 0; x < width_; ++x) {
            const Pixel& p = At(x, y);
            row[x * 4 + FI_RGBA_RED] = p.r;
            row[x * 4 + FI_RGBA_GREEN] = p.g;
            row[x * 4 + FI_RGBA_BLUE] = p.b;
            row[x * 4 + FI_RGBA_ALPHA] = p.a;
        }
    }
    const bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_Z_BEST_COMPRESSION) != 0;
    FreeImage_Unload(bitmap);
    if (!ok && error) *error = path + ": cannot be written";
    return ok;
}

bool PngImage::SamePixels(const PngImage& other) const {
    // The sizes must be compared too: a 2x3 and a 3x2 image of one colour have equal pixel
    // vectors.
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

bool PngImage::IsUniform() const {
    // For an empty image all_of is true without calling the lambda, so front() is not reached.
    return std::all_of(pixels_.begin(), pixels_.end(), [&](const Pixel& p) { return p == pixels_.front(); });
}

} // namespace visual
