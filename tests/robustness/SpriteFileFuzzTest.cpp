// The host's sprite files with random edits: each parses into at most 256 frames of bounded names, or is
// refused with the line it failed on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Mutator.h"
#include "host/HostSpriteFile.h"

namespace {

TEST(SpriteFileFuzz, MutatedSpriteFilesParseOrNameTheirLine) {
    // The comment, the blank line and the line ending in "\r\n" are there on purpose: three frames
    // must come out.
    const std::string sample =
        "ZORSPRITE 1\n"
        "# two frames\n"
        "length 500\n"
        "frame StarA\n"
        "frame StarB\r\n"
        "\n"
        "frame StarC\n";
    host::HostSpriteFile clean;
    std::string error;
    ASSERT_TRUE(host::HostSpriteFile::Parse(sample, clean, error)) << error;
    ASSERT_EQ(clean.frames.size(), 3u);

    int refused = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        std::string text = m.Mutate(sample, 6);
        if (m.Chance(10)) text += "frame " + m.NastyValue() + "\n";
        if (m.Chance(10)) text += "length " + m.NastyValue() + "\n";
        host::HostSpriteFile file;
        // Cleared for each seed, so a message found after a refusal comes from this call.
        error.clear();
        if (host::HostSpriteFile::Parse(text, file, error)) {
            EXPECT_LE(file.frames.size(), host::HostSpriteFile::kMaxFrames);
            EXPECT_LE(file.length, host::HostSpriteFile::kMaxLength);
            for (const std::string& name : file.frames) {
                EXPECT_FALSE(name.empty());
                EXPECT_LE(name.size(), host::HostSpriteFile::kMaxNameLength);
                // Names are free of blanks and line ends, so the "\r" of a "\r\n" line must not
                // stay in a name.
                EXPECT_EQ(name.find_first_of(" \t\r\n", 0), std::string::npos);
            }
        } else {
            ++refused;
            // A refusal has to name its line and must not hand over the frames read before it.
            EXPECT_EQ(error.compare(0, 5, "line "), 0) << error;
            EXPECT_TRUE(file.frames.empty());
        }
    }
    // Guards the test itself: if no edit were ever refused, the branch above would have checked
    // nothing.
    EXPECT_GT(refused, 0);
}

} // namespace
