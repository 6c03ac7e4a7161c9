/*
 * Checks the process-wide key set against the ini file that can replace it. CurrentKeys takes a
 * snapshot of the five keys as name and text pairs, and the tests compare snapshots taken before
 * and after a Load. Because the keys are shared state, the fixture puts the defaults back after
 * each test, and it collects log lines so that a refusal can be checked by its message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/IniFile.h"
#include "platform/Log.h"
#include "services/crypto/CipherKeys.h"

namespace {

// Writes the high half of a byte first, in upper case, so 0x2B becomes "2B". The sample settings
// file is compared with this text exactly, so the case of the digits matters.
std::string Hex(const std::uint8_t* bytes, std::size_t n) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// The keys as the settings file writes them.
std::vector<std::pair<std::string, std::string>> CurrentKeys() {
    // The order is relied on: the replacement test picks keys by position, 2 for PackEntryKey and
    // 3 for ScriptPackKeyText.
    return {{"PasswordBoxAesKey", Hex(CipherKeys::PasswordBoxAesKey(), CipherKeys::kPasswordBoxAesKeyLength)},
            {"UpdateConfigKeyText", CipherKeys::UpdateConfigKeyText()},
            {"PackEntryKey", Hex(CipherKeys::PackEntryKey(), CipherKeys::kPackEntryKeyLength)},
            {"ScriptPackKeyText", CipherKeys::ScriptPackKeyText()},
            {"ItemLinkKeyText", CipherKeys::ItemLinkKeyText()}};
}

class CipherKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        platform::SetLogSink(nullptr);
        CipherKeys::ResetToDefaults();
    }
    std::vector<std::string> log_;
    TempFolder folder_;
};

TEST_F(CipherKeysTest, TheSampleSettingsFileHoldsTheBuiltInKeys) {
    platform::IniFile ini;
    ASSERT_TRUE(ini.Load(std::string(ZOR_SOURCE_DIR) + "/sample/client/" + CipherKeys::kSettingsFile));
    for (const auto& [name, value] : CurrentKeys()) EXPECT_EQ(ini.Get(CipherKeys::kSection, name), value) << name;
}

TEST_F(CipherKeysTest, SettingsReplaceTheKeysAndMissingOnesKeepTheirDefaults) {
    const auto defaults = CurrentKeys();
    const std::string file = folder_.Write("ZorClient.ini",
                                           "[CipherKeys]\n"
                                           "PackEntryKey=00112233445566778899aabbccddee\n"
                                           "ScriptPackKeyText=abcdefgh\n");
    ASSERT_TRUE(CipherKeys::Load(file));
    const auto loaded = CurrentKeys();
    // The file gave lower-case digits and the snapshot shows upper case, because the value was
    // parsed to bytes and printed again by Hex.
    EXPECT_EQ(loaded[2].second, "00112233445566778899AABBCCDDEE");
    EXPECT_EQ(loaded[3].second, "abcdefgh");
    for (std::size_t i : {0u, 1u, 4u}) EXPECT_EQ(loaded[i], defaults[i]);
    EXPECT_TRUE(log_.empty());

    CipherKeys::ResetToDefaults();
    EXPECT_EQ(CurrentKeys(), defaults);
    // A file that cannot be loaded gives false and leaves the keys as they were.
    EXPECT_FALSE(CipherKeys::Load(folder_.File("missing.ini")));
    EXPECT_EQ(CurrentKeys(), defaults);
}

TEST_F(CipherKeysTest, AValueOfTheWrongFormIsRefusedWithoutShowingIt) {
    const auto defaults = CurrentKeys();
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"PasswordBoxAesKey", "2BBF065463"},                       // too short
        {"PasswordBoxAesKey", "2BRF50655300Z0141IMA3366J95YMRQI"}, // not hexadecimal
        {"PackEntryKey", "7FC0009F6B49B5FBC9441DBCF63E9E00"},      // too long
        {"UpdateConfigKeyText", "1,2,3"},                          // not 34 characters
        {"ScriptPackKeyText", "secret-but-long"},                  // not 8 characters
        {"ItemLinkKeyText", ""},                                   // empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        // Each case rewrites the same file with a single key, so the one log line expected below
        // can only concern that key.
        const std::string file =
            folder_.Write("ZorClient.ini", std::string("[CipherKeys]\n") + c.name + "=" + c.value + "\n");
        // A refused value does not make the load fail; the key keeps its default and the log tells
        // of it.
        ASSERT_TRUE(CipherKeys::Load(file));
        EXPECT_EQ(CurrentKeys(), defaults);
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(c.name), std::string::npos);
        // An empty value is left out because find("") matches at position 0 in any string, which
        // would fail the check.
        if (*c.value) { EXPECT_EQ(log_[0].find(c.value), std::string::npos); }
    }
}

} // namespace
