/*
 * Builds update configuration files byte by byte, writes them to a temporary folder and checks
 * what LiveUpdateConfig makes of them. A file is seven length-prefixed encrypted texts, a pair
 * count, then two texts for each pair. The cases separate two outcomes: a file that ends too early
 * still loads with whatever was complete, while a text length above 512 refuses the whole file and
 * leaves the defaults. Message boxes are caught by a sink, so the tests can also tell which
 * failures speak to the user.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Encoding.h"
#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/Rc4.h"
#include "services/update/LiveUpdateConfig.h"

namespace {

// Shifting out the low byte first gives little-endian order on a host of either byte order: 2 is
// written as 02 00 00 00.
void PutU32(std::string& file, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Appends one text as its length followed by its RC4 bytes. RC4 keeps the length, so the prefix is
// also the plain text's size. UINT32_MAX stands for "use the real size"; another value lets a test
// write a prefix that disagrees with the bytes behind it.
void PutText(std::string& file, const std::string& text, std::uint32_t claimedLength = UINT32_MAX) {
    std::string bytes = text;
    Rc4CryptWithKeyText(CipherKeys::UpdateConfigKeyText(), &bytes[0], bytes.size());
    PutU32(file, claimedLength == UINT32_MAX ? static_cast<std::uint32_t>(bytes.size()) : claimedLength);
    file += bytes;
}

std::string SampleFile() {
    std::string file;
    const char* texts[] = {"2.13.07", "http://update.example/", "0", "", "five", "six", "-mode popup"};
    for (const char* t : texts) PutText(file, t);
    PutU32(file, 2);
    PutText(file, "patch1");
    PutText(file, "ok");
    PutText(file, "patch2");
    PutText(file, "");
    return file;
}

class LiveUpdateConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. Caption and text arrive in GBK and are joined as UTF-8 to compare with
        // literals in this source.
        platform::SetMessageBoxSink([this](const std::string& text, const std::string& caption, unsigned) {
            boxes_.push_back(platform::GbkToUtf8(caption) + ": " + platform::GbkToUtf8(text));
            return 1;
        });
    }
    void TearDown() override { platform::SetMessageBoxSink(nullptr); }

    void Write(const std::string& bytes) {
        std::ofstream out(folder_.Path() + "/LiveUpdateConfig.sys", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Text 3 is "1" by default but "0" in SampleFile, so a value that slipped in from a file would
    // show here.
    static void ExpectDefaults(const LiveUpdateConfig& config) {
        EXPECT_EQ(config.Version(), "0.00.00");
        EXPECT_EQ(config.Text(3), "1");
        EXPECT_EQ(config.GetPopUpParameters(), "");
        EXPECT_TRUE(config.Pairs().empty());
    }

    TempFolder folder_;
    std::vector<std::string> boxes_;
};

TEST_F(LiveUpdateConfigTest, ReadsBackAWrittenFile) {
    Write(SampleFile());
    LiveUpdateConfig config;
    ASSERT_TRUE(config.Load(folder_.Path()));
    EXPECT_EQ(config.Version(), "2.13.07");
    EXPECT_EQ(config.Text(2), "http://update.example/");
    EXPECT_EQ(config.Text(3), "0");
    EXPECT_EQ(config.Text(4), "");
    EXPECT_EQ(config.GetPopUpParameters(), "-mode popup");
    ASSERT_EQ(config.Pairs().size(), 2u);
    EXPECT_EQ(config.Pairs()[0], std::make_pair(std::string("patch1"), std::string("ok")));
    EXPECT_EQ(config.Pairs()[1], std::make_pair(std::string("patch2"), std::string("")));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(LiveUpdateConfigTest, AllZeroFileGivesSevenEmptyTexts) {
    // Seven zero lengths and a zero pair count take 8 * 4 = 32 bytes; the last 4 of the 36 are
    // left over and do not make the load fail.
    Write(std::string(36, '\0'));
    LiveUpdateConfig config;
    ASSERT_TRUE(config.Load(folder_.Path()));
    for (std::size_t i = 1; i <= 7; ++i) EXPECT_EQ(config.Text(i), "") << i;
    EXPECT_TRUE(config.Pairs().empty());
}

TEST_F(LiveUpdateConfigTest, ACutFileLoadsWhatItHolds) {
    const std::string good = SampleFile(); // the seven texts take 76 bytes
    std::string hugeCount;
    for (int i = 0; i < 7; ++i) PutText(hugeCount, "t");
    // This count promises over four billion pairs with nothing behind it. Load has to stop at the
    // end of the data and still succeed with no pairs.
    PutU32(hugeCount, 0xFFFFFFFFu);
    // The first two texts take 11 + 26 = 37 bytes, so a cut at 40 leaves three of the four length
    // bytes of text 3. A cut at 78 leaves two bytes of the pair count. Dropping the last two bytes
    // breaks the length of the final empty text, and "patch2" is then dropped too, as a pair
    // counts only when both halves are there.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> texts;
        std::size_t pairs;
    } cases[] = {
        {"cut inside text 3", good.substr(0, 40), {"2.13.07", "http://update.example/", "", "", "", "", ""}, 0},
        {"cut inside the pair count",
         good.substr(0, 78),
         {"2.13.07", "http://update.example/", "0", "", "five", "six", "-mode popup"},
         0},
        {"cut inside the last pair",
         good.substr(0, good.size() - 2),
         {"2.13.07", "http://update.example/", "0", "", "five", "six", "-mode popup"},
         1},
        {"pair count beyond the file", hugeCount, {"t", "t", "t", "t", "t", "t", "t"}, 0},
        {"empty file", "", {"", "", "", "", "", "", ""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        LiveUpdateConfig config;
        ASSERT_TRUE(config.Load(folder_.Path()));
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(config.Text(i + 1), c.texts[i]) << "text " << i + 1;
        ASSERT_EQ(config.Pairs().size(), c.pairs);
        if (c.pairs == 1) { EXPECT_EQ(config.Pairs()[0], std::make_pair(std::string("patch1"), std::string("ok"))); }
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(LiveUpdateConfigTest, ATextAbove512BytesRefusesTheFileAndTheDefaultsStay) {
    std::string tooLong;
    for (int i = 0; i < 6; ++i) PutText(tooLong, "x");
    PutText(tooLong, std::string(513, 'p'));
    PutU32(tooLong, 0);
    std::string lyingLength;
    // The prefix says 600 and 603 bytes follow, so the refusal must come from the 512 limit and
    // not from running out of data.
    PutText(lyingLength, "1.0", 600);
    lyingLength += std::string(600, 'a');
    // Here the seven texts and half a pair are good before the bad length turns up. The defaults
    // must still stand afterwards, so a refused load may not leave its partial results in the
    // object.
    std::string longPair;
    for (int i = 0; i < 7; ++i) PutText(longPair, "t");
    PutU32(longPair, 1);
    PutText(longPair, "first");
    PutText(longPair, std::string(513, 's'));
    const std::pair<const char*, std::string> cases[] = {
        {"text longer than 512", tooLong},
        {"length above 512 even with the bytes there", lyingLength},
        {"pair text longer than 512", longPair},
    };
    for (const auto& c : cases) {
        Write(c.second);
        LiveUpdateConfig config;
        EXPECT_FALSE(config.Load(folder_.Path())) << c.first;
        ExpectDefaults(config);
    }
    EXPECT_TRUE(boxes_.empty());

    // A text of exactly 512 bytes is inside the format.
    std::string longest;
    for (int i = 0; i < 6; ++i) PutText(longest, "");
    PutText(longest, std::string(512, 'q'));
    PutU32(longest, 0);
    Write(longest);
    LiveUpdateConfig config;
    ASSERT_TRUE(config.Load(folder_.Path()));
    EXPECT_EQ(config.GetPopUpParameters(), std::string(512, 'q'));
}

TEST_F(LiveUpdateConfigTest, MissingFileShowsTheMessageAndAnEmptyFolderMeansTheWorkingFolder) {
    LiveUpdateConfig config;
    EXPECT_FALSE(config.Load(folder_.Path()));
    ExpectDefaults(config);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], "错误: 无法打开配置文件");

    Write(SampleFile());
    // The resolver is a shared instance, so the former folder is kept and put back at the end. The
    // checks in between are EXPECTs, which let the test run on to that restore when one fails.
    platform::PathResolver& resolver = platform::PathResolver::Instance();
    const std::string previous = resolver.ClientFolder();
    resolver.SetClientFolder(folder_.Path());
    resolver.ClearCache();
    LiveUpdateConfig fromWorkingFolder;
    EXPECT_TRUE(fromWorkingFolder.Load(""));
    EXPECT_EQ(fromWorkingFolder.Version(), "2.13.07");
    resolver.SetClientFolder(previous);
    resolver.ClearCache();
}

} // namespace
