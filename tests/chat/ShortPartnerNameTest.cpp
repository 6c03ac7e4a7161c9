// The overflow menu's short partner names: columns counted in GBK bytes, double-byte characters kept whole.
#include <gtest/gtest.h>

#include "game/chat/ShortPartnerName.h"
#include "platform/Encoding.h"

namespace {

TEST(ShortPartnerNameTest, CentresShortNamesAndCutsLongOnesWithoutSplittingACharacter) {
    struct Case {
        const char* name;
        std::size_t gbkBytes;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"ab", 2, L"   ab   "},
        {"abc李四", 7, L"abc李四 "},
        {"李逍遥aa", 8, L"李逍遥aa"},
        {"abcd李逍a", 9, L"abcd李.."},       // a double-byte character at byte 4
        {"abcde李逍", 9, L"abcde..."},       // one at byte 5
        {"a李逍bcde", 9, L"a李逍b.."},       // byte 5 a single byte
        {"abcdefghi", 9, L"abcdef.."},
        {"李逍遥剑仙", 10, L"李逍遥.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(platform::Utf8ToGbk(c.name).size(), c.gbkBytes) << "the fixture's byte count";
        EXPECT_EQ(ShortPartnerName(c.name), c.shown);
    }
}

} // namespace
