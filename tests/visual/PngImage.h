// An RGBA image, rows top first, read from and written to PNG files through FreeImage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace visual {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Pixel& o) const { return !(*this == o); }
};

class PngImage {
public:
    PngImage() = default;
    PngImage(int width, int height, Pixel fill = Pixel{});

    // Reads a PNG file (FreeImage converts any pixel type to 32 bits; one without alpha reads as opaque).
    // False with the reason in *error when the file is missing, is not a PNG or cannot be decoded.
    bool Load(const std::string& path, std::string* error);
    // Writes a PNG with the strongest compression. False with the reason in *error.
    bool Save(const std::string& path, std::string* error) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Inside the image only.
    const Pixel& At(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    Pixel& At(int x, int y) { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    // True when every pixel is the same (a screen that shows nothing but its clear colour).
    bool IsUniform() const;
    // True when both images have the same size and every pixel the same four channels.
    bool SamePixels(const PngImage& other) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace visual
