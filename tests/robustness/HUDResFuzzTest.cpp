// Damaged HUD resources: the resource tree with one file mutated at a time, string and id tables from
// mutated text, and script packs of random bytes. A damaged file answers 0 or keeps what it could read;
// nothing crashes and every lookup answers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Mutator.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDScriptPack.h"
#include "hudlib/HUDStringTable.h"
#include "common/HudFixture.h"

namespace {

// Damages HUD resources on disk or in memory and feeds them to their loaders. The tests on files
// read the original, write a damaged version over it, load that into a new CHUDRes, look up a
// spread of ids and put the original back before the next file. The string and id tables are
// shared instances, so each load there follows the ones before it. The font size and script pack
// tests need no fixture and check the values they get back.
class HUDResFuzz : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture();
    }

    static void LookUpEverything(CHUDRes& res) {
        // Both ends of int, values around zero and a few larger ids: a lookup has to answer for
        // ids that no file defines as well.
        for (int id : {INT_MIN, -1, 0, 1, 2, 3, 5, 20, 21, 10000, 12345, INT_MAX}) {
            (void)res.GetColorStyle(id);
            (void)res.GetBGStyle(id);
            (void)res.GetSplitStyle(id);
            (void)res.GetFontStyle(id);
            (void)res.GetColor(id);
            // Each background acquired is released again. The inner check is needed because
            // acquiring may still give null.
            if (res.HasDynamicBG(id)) {
                const CHUDBGStyle* bg = res.AcquireDynamicBG(id);
                if (bg) res.ReleaseDynamicBG(bg);
            }
        }
        (void)GetHUDResID("FIX_PIC_WARRIOR");
        (void)GetHUDString("FIX_TWO_LINES");
    }
};

TEST_F(HUDResFuzz, ResourceTreeWithOneDamagedFileLoadsOrRefuses) {
    const char* files[] = {"HUDRes.xml",  "StringTable.xml", "ResID.xml",    "ColorStyle.xml",
                           "BGStyle.xml", "SplitStyle.xml",  "FontStyle.xml"};
    // The seed runs on across files: 7 files with 6 rounds use seeds 1 to 42, so 1 to 6 damage
    // HUDRes.xml and 7 to 12 StringTable.xml. A seed alone therefore tells the file.
    std::uint32_t seed = 1;
    for (const char* name : files) {
        const std::string relative = std::string("HUD/") + name;
        const std::string original = ReadFile(relative);
        // Mutate swaps an empty text for a nasty value, so without this check a missing file would
        // go unnoticed and little would be tested.
        ASSERT_FALSE(original.empty()) << name;
        for (int round = 0; round < 6; ++round, ++seed) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            robustness::Mutator m(seed);
            WriteFile(relative, m.Mutate(original, 5));
            CHUDRes res;
            // InitRes runs only after a successful load, but the lookups below run either way, so
            // an object that failed to load has to answer too.
            if (res.LoadResFile("HUD\\HUDRes.xml")) (void)res.InitRes();
            LookUpEverything(res);
        }
        // Without this the next file would not be the only damaged one, and the final load would
        // fail.
        WriteFile(relative, original);
    }
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    EXPECT_EQ(res.InitRes(), 1); // the undamaged tree still loads afterwards
}

TEST_F(HUDResFuzz, StyleLoadersTakeEveryNastyAttributeValue) {
    const char* files[] = {"ColorStyle.xml", "BGStyle.xml", "SplitStyle.xml", "FontStyle.xml"};
    robustness::Mutator m(5);
    for (const char* name : files) {
        const std::string relative = std::string("HUD/") + name;
        const std::string original = ReadFile(relative);
        // The match is on the equals sign, so the value starts two characters later. In id="12" it
        // is at 2, the value at 4 and the closing quote at 6, which gives 6 - 2 - 2 = 2 characters
        // to replace.
        std::size_t quote = original.find("=\"");
        for (int tried = 0; quote != std::string::npos && tried < 24; ++tried) {
            const std::size_t close = original.find('"', quote + 2);
            if (close == std::string::npos) break;
            // Starting from the original keeps one value damaged at a time and keeps the positions
            // found in it valid.
            std::string damaged = original;
            damaged.replace(quote + 2, close - quote - 2, m.NastyValue());
            SCOPED_TRACE(std::string(name) + " value at " + std::to_string(quote));
            WriteFile(relative, damaged);
            CHUDRes res;
            const std::string file = std::string("HUD\\") + name;
            if (std::strcmp(name, "ColorStyle.xml") == 0) res.LoadColorStyles(file.c_str());
            if (std::strcmp(name, "BGStyle.xml") == 0) res.LoadBGStyles(file.c_str());
            if (std::strcmp(name, "SplitStyle.xml") == 0) res.LoadSplitStyles(file.c_str());
            if (std::strcmp(name, "FontStyle.xml") == 0) res.LoadFontStyles(file.c_str());
            LookUpEverything(res);
            // The search goes on from the closing quote of the original, so each pass moves
            // forward.
            quote = original.find("=\"", close);
        }
        WriteFile(relative, original);
    }
}

// 12 times 1e30 is far beyond int, and converting such a float to int is undefined in C++, as it
// is for NaN and infinity. The expected buckets pin down the answer: 10 for the low end, 20 for
// the high end and for NaN.
TEST(HUDResFontSize, HugeAndOddSizesFallInTheOuterBuckets) {
    struct Case {
        int size;
        float scale;
        int bucket;
    } cases[] = {
        {INT_MAX, 1.0f, 20},
        {INT_MIN, 1.0f, 10},
        {12, 1e30f, 20},
        {12, -1e30f, 10},
        {12, std::numeric_limits<float>::quiet_NaN(), 20},
        {12, std::numeric_limits<float>::infinity(), 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHUDRes::BucketFontSize(c.size, c.scale), c.bucket) << c.size << " x " << c.scale;
}

TEST_F(HUDResFuzz, StringAndIdTablesFromMutatedText) {
    const std::string strings = ReadFile("HUD/StringTable.xml");
    const std::string ids = ReadFile("HUD/ResID.xml");
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        (void)HUDStringTable::Instance().LoadFromText(m.Mutate(strings, 6));
        (void)HUDResIDTable::Instance().LoadFromText(m.Mutate(ids, 6));
        // Half the backslashes stay on average, a quarter become n and a quarter any code point,
        // so runs of backslashes and a lone one at the end both turn up.
        std::wstring text(static_cast<std::size_t>(m.Int(0, 12)), L'\\');
        for (wchar_t& c : text)
            if (m.Chance(50)) c = m.Chance(50) ? L'n' : static_cast<wchar_t>(m.Int(1, 0x10FFFF));
        (void)HUDStringTable::Unescape(text);
    }
}

TEST(HUDScriptPackFuzz, RandomBytesWithAndWithoutTheMarkerAreUnpackedOrLeftAlone) {
    const std::uint8_t marker[] = {'R', 'a', 'r', '!', 'l', 'u', 'a', '!'};
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        std::vector<std::uint8_t> file = m.Bytes(static_cast<std::size_t>(m.Int(0, 80)));
        if (m.Chance(80) && file.size() >= sizeof marker) std::memcpy(file.data(), marker, sizeof marker);
        if (m.Chance(50) && file.size() >= HUDScriptPack::kHeaderSize) {
            // A stated length that fits the body now and then.
            const std::uint32_t length = static_cast<std::uint32_t>(m.Int(0, static_cast<std::int64_t>(file.size())));
            // The length sits right after the 8-byte marker. It may be as large as the whole file,
            // header included, so some stated lengths exceed the body.
            std::memcpy(file.data() + 8, &length, 4);
        }
        // Unpacking works in the caller's buffer, so the comparison and the later IsPack call need
        // this copy.
        const std::vector<std::uint8_t> before = file;
        std::size_t outSize = 0;
        const bool unpacked = UnpackHUDFile(file.data(), file.size(), outSize);
        EXPECT_LE(outSize, file.size());
        // Both a refusal and input that was no pack have to leave the bytes and the size as they
        // were.
        if (!unpacked || !HUDScriptPack::IsPack(before.data(), before.size())) {
            EXPECT_EQ(file, before);
            EXPECT_EQ(outSize, file.size());
        }
    }
}

} // namespace
