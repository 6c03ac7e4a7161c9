// The host's sprite file: a small text format of its own that lists the frame images of one animation
// and its length.
//
//     ZORSPRITE 1
//     # comment
//     length 4            the length the HUD is told, 0 to 3600000, exactly once: it plays a pass of n
//                         frames in n * n / length seconds (two frames of length 4: a second)
//     frame Casting0      a frame image by base name (as texture files are found), 1 to 127 bytes,
//     frame Casting1      no blanks; at most 256 frames, in playing order
//
// Lines end in LF (a CR before it is dropped); blank lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct HostSpriteFile {
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxFrames = 256;
    static constexpr std::size_t kMaxNameLength = 127;
    static constexpr std::uint32_t kMaxLength = 3600000;

    std::uint32_t length = 0;
    std::vector<std::string> frames;

    // Parses a whole file; false with a one-line reason (naming the line) when it is malformed, and
    // `out` is then left empty.
    static bool Parse(const std::string& text, HostSpriteFile& out, std::string& error);
};

} // namespace host
