/*
 * Checks the printf-style formatters FormatTextW and FormatTextA: where a long result is cut,
 * which conversions they take, and that several threads can use them at once. Both write into a
 * string of the caller's, and the tests read either that string or the value the call returns. The
 * thread test also sends wide results through WideToMultiByte and compares them with the same text
 * formatted narrow.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace {

TEST(FormatTextTest, ResultIsCutAt10239Elements) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // 10239 is the longest text kept whole: 10240 loses one element and 20000 loses 9761, without
    // any error being reported to the test.
    const Case cases[] = {{10238, 10238}, {10239, 10239}, {10240, 10239}, {20000, 10239}};
    for (const Case& c : cases) {
        std::wstring wide;
        FormatTextW(wide, L"%s", std::wstring(c.length, L'w'));
        EXPECT_EQ(wide, std::wstring(c.kept, L'w')) << c.length;

        std::string narrow;
        FormatTextA(narrow, "%s", std::string(c.length, 'n'));
        EXPECT_EQ(narrow, std::string(c.kept, 'n')) << c.length;
    }
}

TEST(FormatTextTest, CutCountsTheWholeFormattedText) {
    // Text before and after the argument counts towards the 10239 elements.
    std::wstring wide;
    // 2 + 10236 + 1 makes exactly 10239, so the closing z is the last element kept. One more x
    // makes 10240 and pushes the z out.
    FormatTextW(wide, L"ab%sz", std::wstring(10236, L'x'));
    EXPECT_EQ(wide.size(), 10239u);
    EXPECT_EQ(wide.back(), L'z');
    FormatTextW(wide, L"ab%sz", std::wstring(10237, L'x'));
    EXPECT_EQ(wide.size(), 10239u);
    EXPECT_EQ(wide.back(), L'x');
}

TEST(FormatTextTest, FormatsWithTheSystemDialect) {
    std::wstring wide;
    EXPECT_EQ(FormatTextW(wide, L"%s=%d/%03d %S", L"hp", 7, 5, "gbk"), L"hp=7/005 gbk");
    std::string narrow;
    EXPECT_EQ(FormatTextA(narrow, "Slot%d_%s %I64d", 3, "x", static_cast<long long>(1) << 40), "Slot3_x 1099511627776");
    // A format from data with no argument for its conversion prints nothing for it.
    EXPECT_EQ(FormatTextA(narrow, "[%s]"), "[]");
}

TEST(FormatTextTest, FormatMayBeTheOutString) {
    std::wstring wide = L"<%d>";
    // The output string is also the format, so the format has to be read before the output is
    // cleared or overwritten.
    FormatTextW(wide, wide, 42);
    EXPECT_EQ(wide, L"<42>");
}

TEST(FormatTextTest, WorkersFormatAndConvertAlongsideTheMainThread) {
    // No shared scratch space: every thread gets its own results.
    std::atomic<int> wrong{0};
    auto work = [&wrong](int id) {
        for (int i = 0; i < 2000; ++i) {
            std::wstring wide;
            FormatTextW(wide, L"%d-%d-%s", id, i, std::wstring(static_cast<std::size_t>(i % 50), L'x'));
            std::string narrow;
            WideToMultiByte(wide.c_str(), narrow, true);
            std::string expected;
            FormatTextA(expected, "%d-%d-%s", id, i, std::string(static_cast<std::size_t>(i % 50), 'x'));
            // Workers only count mismatches in the atomic; the main thread asserts on the total
            // after every join, when no worker can still add to it.
            if (narrow != expected) ++wrong;
        }
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < 4; ++id) threads.emplace_back(work, id);
    work(99);
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
