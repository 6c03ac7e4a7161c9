/*
 * Checks how key bindings, written as text lines of a key and a command, become a table that gives
 * the command of a key code. One test parses a string in which good and bad lines are mixed, the
 * other loads files that must be refused whole. Both pass in a list of strings that collects a
 * message for each refusal, and compare its full text and order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/KeyCommandTable.h"
#include "platform/VirtualKeys.h"

namespace hosttest {

namespace {

using host::KeyCommandTable;

TEST(KeyCommandTable, BindsKeysByNameOrCodeAndRefusesBadLinesOneByOne) {
    KeyCommandTable table;
    std::vector<std::string> refusals;
    const std::string text =
        "# a comment\n"
        "B 110\n"
        "\n"
        "escape 44\r\n"        // any case, a carriage return at the end
        "VK_OEM_3 126\n"       // the platform's name with its prefix
        "0x10 45\n"            // a code
        "1 31\n"               // a single digit is the digit's key
        "B 111\n"              // bound already: the first command stays
        "NoSuchKey 5\n"
        "C 0\n"
        "K 1024\n"
        "L x\n"
        "M\n"
        "Y 118 more\n"
        "0x1FF 9\n";           // beyond the engine's key codes
    // Parse succeeds even though eight lines are refused; those only add to refusals.
    ASSERT_TRUE(table.Parse(text, "keys.txt", refusals));
    const struct {
        std::uint32_t key, command;
    } bound[] = {{'B', 110}, {platform::VK_ESCAPE, 44}, {platform::VK_OEM_3, 126}, {platform::VK_SHIFT, 45},
                 {'1', 31},  {'C', 0},                  {'K', 0},                  {'L', 0},
                 {'M', 0},   {'Y', 0},                  {1, 0}};
    // A key with no binding reads as 0. Key code 1 does too, since "1 31" binds the character '1'
    // (0x31).
    for (const auto& row : bound) EXPECT_EQ(table.CommandOf(row.key), row.command) << row.key;
    EXPECT_EQ(table.Size(), 5u);
    const std::vector<std::string> expected = {
        "keys.txt line 8: key B is bound already",
        "keys.txt line 9: no such key: NoSuchKey",
        "keys.txt line 10: the command must be a number from 1 to 1023, not 0",
        "keys.txt line 11: the command must be a number from 1 to 1023, not 1024",
        "keys.txt line 12: the command must be a number from 1 to 1023, not x",
        "keys.txt line 13: a binding is a key and a command",
        "keys.txt line 14: a binding is a key and a command",
        "keys.txt line 15: no such key: 0x1FF",
    };
    EXPECT_EQ(refusals, expected);
}

TEST(KeyCommandTable, ATooLargeOrMissingFileIsRefusedWhole) {
    const std::string folder = std::string(ZOR_BINARY_DIR) + "/host-tests/key-commands";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the whole file is written out before Load reads
        // it.
        std::ofstream big(folder + "/big.txt");
        // 7000 lines of 15 characters make at least 105,000 bytes, against a limit of 65,536.
        for (int i = 0; i < 7000; ++i) big << "# padding line\n"; // over 64 KiB
        big << "B 110\n";
    }
    KeyCommandTable table;
    std::vector<std::string> refusals;
    EXPECT_FALSE(table.Load(folder + "/big.txt", refusals));
    EXPECT_FALSE(table.Load(folder + "/none.txt", refusals));
    EXPECT_EQ(table.Size(), 0u);
    // Both loads append to the same list, so the messages stand in call order.
    EXPECT_EQ(refusals, (std::vector<std::string>{folder + "/big.txt: larger than 64 KiB",
                                                  folder + "/none.txt: cannot be read"}));

}

} // namespace

} // namespace hosttest
