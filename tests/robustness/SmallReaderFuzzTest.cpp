// The small readers of outside input with random data: the formatter (formats often come from data),
// Base64, packed resource entries, the updater's settings file, host scenarios, command lines and
// command files, and ini files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "Mutator.h"
#include "host/HostConsole.h"
#include "host/Scenario.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"
#include "services/cmdline/CommandLine.h"
#include "services/cmdline/ParseCommandLine.h"
#include "services/crypto/Base64.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/Rc4.h"
#include "services/pack/PackEntry.h"
#include "services/update/LiveUpdateConfig.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder that is the client folder while it lives; message boxes are counted, not shown.
class ScratchClientFolder : public ::testing::Test {
protected:
    // Remembers the client folder that was set before, because PathResolver is one shared object
    // for the whole process and later tests expect their own folder back. Both sinks capture this
    // fixture's address, so they may stay installed only while the fixture lives.
    void SetUp() override {
        previous_ = platform::PathResolver::Instance().ClientFolder();
        platform::PathResolver::Instance().SetClientFolder(folder_.string());
        platform::SetMessageBoxSink([this](const std::string&, const std::string&, unsigned) {
            ++boxes_;
            return 1;
        });
        platform::SetLogSink([this](const std::string&) { ++logLines_; });
    }
    // The sinks go first, since their lambdas write to boxes_ and logLines_ of this object. Left
    // in place, a log line from a later test would count into freed memory.
    void TearDown() override {
        platform::SetLogSink(nullptr);
        platform::SetMessageBoxSink(nullptr);
        platform::PathResolver::Instance().SetClientFolder(previous_);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // reader called next sees the whole file. Binary mode keeps line ends and NUL bytes as given,
    // and trunc drops what an earlier seed wrote under the same name.
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Must stay above folder_, which is initialised from it: members are built in the order of
    // their declaration.
    TempFolder scratch_;
    const fs::path folder_ = scratch_.Path();
    std::string previous_;
    int boxes_ = 0;
    int logLines_ = 0;
};

// A format of the dialect's pieces: conversions with random flags, widths, precisions and sizes, stray
// percent signs and plain text.
std::string RandomFormat(robustness::Mutator& m) {
    // Flags, widths, sizes and conversion letters are separate pieces, so a valid conversion such
    // as "%-12d" arises only when they happen to follow a "%". The other orders give half-finished
    // conversions, or a "%" with nothing after it.
    static const char* const pieces[] = {
        "%",  "%%", "d", "i", "u", "x", "X", "o",  "c",     "C",           "s",   "S",   "f",   "e",
        "E",  "g",  "G", "p", "n", "y", "h", "hh", "l",     "ll",          "I64", "I32", "I",   "L",
        "-",  "+",  " ", "#", "0", "*", ".", ".*", "10240", "99999999999", "12",  "7",   "abc", "\xE4\xBD\xA0",
        "\\", "\n",
    };
    std::string out;
    const int count = static_cast<int>(m.Int(0, 24));
    for (int i = 0; i < count; ++i) out += pieces[m.Int(0, std::size(pieces) - 1)];
    return out;
}

// The format and the arguments are drawn independently, so a format may ask for more arguments
// than there are, or for text where a number was given. The count passed along is the formatter's
// only sign of where the arguments end.
TEST(FormatFuzz, RandomFormatsWithRandomArgumentKindsNeverReadPastTheArguments) {
    static const wchar_t kWide[] = L"wide\u4F60";
    static const char kNarrow[] = "narrow";
    // Each seed gets a Mutator of its own, so the seed named by the trace is enough to run a
    // failing case alone.
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        const std::string format = RandomFormat(m);
        std::vector<platform::FormatArg> args;
        const int count = static_cast<int>(m.Int(0, 6));
        for (int i = 0; i < count; ++i) {
            switch (m.Int(0, 8)) {
                case 0:
                    args.emplace_back(static_cast<int>(m.Bits32()));
                    break;
                case 1:
                    // Drawn from half the range and doubled, so that the distance between the two
                    // bounds still fits in 64 signed bits. The results reach from INT64_MIN to
                    // INT64_MAX - 1, even numbers only.
                    args.emplace_back(static_cast<std::int64_t>(m.Int(INT64_MIN / 2, INT64_MAX / 2) * 2));
                    break;
                case 2:
                    // The low 32 bits are zero, so a conversion that takes only the low half of
                    // the value sees 0.
                    args.emplace_back(static_cast<std::uint64_t>(m.Bits32()) << 32);
                    break;
                case 3:
                    // Reaches 1e306, still below the largest double of about 1.8e308. With "%f"
                    // such a value has 307 digits before the point, far more than a small number
                    // buffer holds.
                    args.emplace_back(static_cast<double>(m.Int(-1000000, 1000000)) * 1e300);
                    break;
                case 4:
                    args.emplace_back(std::numeric_limits<double>::quiet_NaN());
                    break;
                case 5:
                    // Null text is drawn now and then, and any conversion may meet it, also one
                    // that expects a number.
                    args.emplace_back(m.Chance(30) ? static_cast<const char*>(nullptr) : kNarrow);
                    break;
                case 6:
                    args.emplace_back(m.Chance(30) ? static_cast<const wchar_t*>(nullptr) : kWide);
                    break;
                case 7:
                    args.emplace_back(static_cast<const void*>(&args));
                    break;
                default:
                    // Small enough to serve as a width or precision for "*", negative ones
                    // included. At 20000 it is above the 10400 characters per format character
                    // allowed below, so an uncapped width would show.
                    args.emplace_back(static_cast<int>(m.Int(-20000, 20000)));
                    break;
            }
        }
        // Both formatters get the same arguments, so each meets narrow and wide text alike.
        const std::string narrow = platform::FormatNarrowArgs(format, args.data(), args.size());
        // Widens byte by byte without decoding: the one three-byte UTF-8 piece becomes three wide
        // characters. The wide format therefore has the same length as the narrow one.
        std::wstring wideFormat(format.begin(), format.end());
        const std::wstring wide = platform::FormatWideArgs(wideFormat, args.data(), args.size());
        // Widths and precisions are capped, so the output stays near the format's size.
        EXPECT_LE(narrow.size(), (format.size() + 1) * 10400);
        // For a format of 9 characters the limit is 10 * 10400 = 104000. The added 1 keeps the
        // limit above zero for an empty format.
        EXPECT_LE(wide.size(), (format.size() + 1) * 10400);
    }
}

TEST(Base64Fuzz, DecodingRandomTextNeverWritesPastTheCapacity) {
    for (std::uint32_t seed = 1; seed <= 800; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        std::string text;
        // Half of the texts start as real Base64, so that the decoder gets well into them before
        // it meets the damage. The others are raw bytes, which mostly test the refusal of foreign
        // characters.
        if (m.Chance(50)) {
            const auto bytes = m.Bytes(static_cast<std::size_t>(m.Int(0, 40)));
            Base64Encode(bytes.data(), bytes.size(), text);
            text = m.Mutate(text, 3);
        } else {
            const auto bytes = m.Bytes(static_cast<std::size_t>(m.Int(0, 60)));
            text.assign(bytes.begin(), bytes.end());
        }
        text = text.c_str(); // a text ends at its first NUL
        // Independent of the text, so both too little and ample room occur: 40 bytes encode to 56
        // characters and need 40 bytes again, which a capacity of 10 cannot take.
        const std::size_t capacity = static_cast<std::size_t>(m.Int(0, 48));
        std::vector<std::uint8_t> out(capacity); // exactly the capacity: a write past it is caught
        // Goes in as the capacity and comes back as the number of bytes decoded. After a refusal
        // it must still hold the capacity, as checked below.
        std::size_t length = capacity;
        // With no capacity the decoder gets a null pointer, so even a single byte written would
        // crash the test.
        const bool ok = Base64Decode(text.c_str(), capacity ? out.data() : nullptr, length);
        if (ok)
            EXPECT_LE(length, capacity);
        else
            EXPECT_EQ(length, capacity);
    }
}

// Data without the marker must come back unchanged with success, and a refused packed entry must
// leave the output empty. For a packed entry that does unpack, nothing is asserted beyond its
// return.
TEST_F(ScratchClientFolder, PackEntriesRandomOrDamagedAreRefusedOrPassedThrough) {
    const std::uint8_t marker[] = {0xFD, 0xCA, 0x21, 0x21, 0x00};
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        std::vector<std::uint8_t> file = m.Bytes(static_cast<std::size_t>(m.Int(0, 200)));
        // The size test keeps the copy of the five marker bytes inside the data; shorter files
        // stay unmarked.
        const bool marked = m.Chance(85) && file.size() >= sizeof marker;
        if (marked) std::memcpy(file.data(), marker, sizeof marker);
        if (file.size() >= PackEntry::kHeaderSize) {
            // Mostly modest unpacked sizes, now and then tens of megabytes (a stated size is allocated
            // before the data is checked; gigabytes would only make the test slow).
            const std::uint32_t size =
                static_cast<std::uint32_t>(m.Chance(90) ? m.Int(0, 4096) : m.Int(1 << 20, 64 << 20));
            // The unpacked size is stated in bytes 8 to 11. Unmarked files get it too, where it is
            // plain data that must pass through unchanged.
            std::memcpy(file.data() + 8, &size, 4);
        }
        // Unpack is given the vector itself by move, so the original bytes are copied first for
        // the comparisons below.
        const std::vector<std::uint8_t> before = file;
        // Starts with old content, so that a refusal which forgets to clear the output is noticed.
        std::vector<std::uint8_t> out = {1, 2, 3};
        const bool ok = PackEntry::Unpack(std::move(file), out);
        if (!PackEntry::IsPacked(before.data(), before.size())) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(out, before);
        } else if (!ok) {
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST_F(ScratchClientFolder, LiveUpdateConfigRefusesDamagedFilesAndKeepsItsValues) {
    // A good file: seven texts and two pairs, each text enciphered on its own.
    auto text = [](const std::string& plain) {
        // RC4 changes the bytes in place and keeps their number. The length in front stays
        // readable, so "b" takes 4 + 1 = 5 bytes and "-popup" takes 10.
        std::string bytes = plain;
        Rc4CryptWithKeyText(CipherKeys::UpdateConfigKeyText(), bytes.data(), bytes.size());
        const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
        return std::string(reinterpret_cast<const char*>(&n), 4) + bytes;
    };
    std::string good;
    for (const char* t : {"1.02.03", "b", "1", "d", "e", "f", "-popup"}) good += text(t);
    const std::uint32_t pairs = 2;
    // The pair count is in clear, like the lengths, and is followed by key and value in turn.
    good += std::string(reinterpret_cast<const char*>(&pairs), 4) + text("k1") + text("v1") + text("k2") + text("v2");
    Write("LiveUpdateConfig.sys", good);
    LiveUpdateConfig config;
    // The undamaged file has to load first; otherwise the refusals below could come from a wrongly
    // built sample.
    ASSERT_TRUE(config.Load(folder_.string()));
    ASSERT_EQ(config.Version(), "1.02.03");

    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        // Damage starts from the good bytes for each seed and does not add up.
        std::string damaged = m.Mutate(good, 4);
        if (m.Chance(20)) {
            // A huge pair count or text length at a random field position.
            const std::uint32_t huge = m.Chance(50) ? 0xFFFFFFFFu : 513u;
            // The position may equal the size, which appends the number at the end. Anywhere else
            // it pushes the rest back by four bytes, so the fields after it are read from the
            // wrong places.
            const std::size_t at = static_cast<std::size_t>(m.Int(0, static_cast<std::int64_t>(damaged.size())));
            damaged.insert(at, reinterpret_cast<const char*>(&huge), 4);
        }
        Write("LiveUpdateConfig.sys", damaged);
        LiveUpdateConfig loaded;
        // The counter runs on over all seeds, so only its growth during this Load tells whether
        // the refusal was logged.
        const int linesBefore = logLines_;
        // A refusal must leave no half-read values: the version is still the initial one and no
        // pair is kept. A damaged file may also load, and then only the text lengths are checked.
        if (!loaded.Load(folder_.string())) {
            EXPECT_GT(logLines_, linesBefore);
            EXPECT_EQ(loaded.Version(), "0.00.00");
            EXPECT_TRUE(loaded.Pairs().empty());
        }
        // Covers two numbers more than there are texts, so Text is also asked for texts that do
        // not exist.
        for (std::size_t n = 0; n <= LiveUpdateConfig::kTextCount + 1; ++n)
            EXPECT_LE(loaded.Text(n).size(), LiveUpdateConfig::kMaxTextLength);
    }
}

TEST(ScenarioFuzz, MutatedScenariosParseOrListTheirErrors) {
    // Mixes commands, events and typed message fields, so that edits reach many branches of the
    // parser. The u64 value is the largest that 64 bits hold, so one more digit overflows it.
    const std::string sample =
        "# a session\n"
        "frames 40\n"
        "at 1 console \"runworld\" \"worlds/sample\"\n"
        "at 2 game 397 str:http://x/ u8:7 i16:-3 u32:0x10 u64:18446744073709551615 f32:1.5 bits5:3 obj:9\n"
        "at 3 message 14 bits64:1 estr:hello i8:-128\n"
        "on 300 game 301 i32:5\n"
        "at 4 key press Escape\n"
        "at 4 char 65\n"
        "at 5 mouse move 10 20\n"
        "at 5 mouse down left 1 2\n"
        "at 6 wheel -120 3 4\n"
        "at 7 step 100\n"
        "at 8 screenshot shot.png\n"
        "at 9 console a; b \"c d\"\n"
        "at 10 quit\n";
    host::Scenario clean;
    // A sample with an error of its own would make the mutated runs fail early and test little.
    ASSERT_TRUE(clean.Parse(sample)) << (clean.Errors().empty() ? "" : clean.Errors()[0]);

    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        std::string text = m.Mutate(sample, 6);
        if (m.Chance(20)) {
            // Commands that break off before their arguments, field widths just outside 1 to 64
            // bits, and a frame number too large for 64 bits.
            static const char* const odd[] = {";",
                                              ";;",
                                              "\"",
                                              "at",
                                              "at 1",
                                              "on",
                                              "frames",
                                              "at 1 game",
                                              "at 1 message",
                                              "at 1 game 1 bits0:1",
                                              "at 1 game 1 bits65:1",
                                              "at 1 game 1 u8:",
                                              "at 1 game 1 :",
                                              "at 99999999999999999999 quit",
                                              "at 1 mouse move",
                                              "at 1 key",
                                              "  \t ;",
                                              "at 1 console ;"};
            // The line break in front makes the odd text a line of its own, even when the mutated
            // text does not end with one.
            text += std::string("\n") + odd[m.Int(0, std::size(odd) - 1)] + "\n";
        }
        host::Scenario scenario;
        const bool ok = scenario.Parse(text);
        // The answer and the error list must agree: success exactly when the list is empty.
        EXPECT_EQ(ok, scenario.Errors().empty());
        // The console parser gets the first line alone, or the whole text when no line break is
        // left. Its result is dropped; the call only has to return.
        bool parsed = true;
        (void)host::HostConsole::Parse(text.substr(0, text.find('\n')), &parsed);
    }
}

TEST_F(ScratchClientFolder, CommandLinesAndCommandFilesOfRandomWords) {
    static const char* const words[] = {
        "-cmdfile", "a.txt", "b.txt", "missing.txt", "\"",     "\\",       "\\\\\"", "\"quoted word\"", "-rez", "x",
        "\t",       "-",     "\"\"",  "\\\"",        "a\\\\b", "-CMDFILE", "",
    };
    // Now and then the space between two words is left out, so "-rez" and "x" become "-rezx" and a
    // backslash may land in front of a quote. Quotes need not be closed.
    auto randomLine = [&](robustness::Mutator& m) {
        std::string line;
        const int count = static_cast<int>(m.Int(0, 10));
        for (int i = 0; i < count; ++i) {
            line += words[m.Int(0, std::size(words) - 1)];
            line += m.Chance(80) ? " " : "";
        }
        if (m.Chance(10)) line += std::string(300, 'w'); // longer than a file name may be
        return line;
    };
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        // Command files that may name each other or themselves.
        Write("a.txt", randomLine(m));
        // With "-cmdfile b.txt" in a.txt and "-cmdfile a.txt" in b.txt the files form a ring, and
        // the test ends only if parsing breaks out of it. No missing.txt is ever written.
        Write("b.txt", randomLine(m));
        const std::string line = "prog.exe " + randomLine(m);
        CommandLine target;
        const bool ok = ParseCommandLine(line.c_str(), target);
        // The program name leads the line, so a successful parse holds at least that word.
        if (ok) {
            ASSERT_GE(target.Count(), 1);
        }
        // Runs from one below the first word to one past the last, so Word is also asked outside
        // its range.
        for (int i = -1; i <= target.Count(); ++i) (void)target.Word(i);
        (void)target.FindOption("-rez");
        (void)target.GetOptionValue(std::string(400, 'o').c_str());
        (void)target.GetOptionValue(nullptr);
    }
    // With no words at all, the search must answer null without touching the null word list.
    CommandLine empty;
    empty.SetWords(0, nullptr);
    EXPECT_EQ(empty.FindOption("-x"), nullptr);
}

TEST_F(ScratchClientFolder, IniFilesOfMutatedTextAndTinyBuffers) {
    // Display appears twice with a different Width, and Empty has no keys, so repeated sections,
    // repeated keys and empty lists are all walked.
    const std::string sample =
        "; settings\n[Display]\nWidth = 1024\nHeight=768\nName = \"quoted value\"\n\n[Sound]\nVolume=7\n"
        "[Empty]\n[Display]\nWidth = 800\n";
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        const std::string text = m.Mutate(sample, 5);
        platform::IniFile ini;
        (void)ini.Parse(text);
        // Looks up the names the parser itself reported, however damaged they are.
        for (const std::string& section : ini.Sections())
            for (const std::string& key : ini.Keys(section)) (void)ini.Get(section, key);

        // The same text now goes through a file and the profile functions, which take a path
        // instead of a parsed object.
        Write("fuzz.ini", text);
        const std::string file = (folder_ / "fuzz.ini").string();
        // Size 0 has no room at all, 1 just fits the terminator, 2 and 3 cut the value short, and
        // 64 holds the undamaged "quoted value" whole.
        for (std::size_t size : {0u, 1u, 2u, 3u, 64u}) {
            std::vector<char> out(size ? size : 1, '\x7F');
            const std::size_t copied = platform::GetPrivateProfileStringA("Display", "Name", "fallback",
                                                                          size ? out.data() : nullptr, size, file);
            // The count leaves out the terminator: with size 3 at most 2 characters are reported,
            // with size 1 or 0 none.
            EXPECT_LE(copied, size ? size - 1 : 0);
            (void)platform::GetPrivateProfileStringA(nullptr, nullptr, "", out.data(), size, file);
            (void)platform::GetPrivateProfileStringA("Display", nullptr, "", out.data(), size, file);
        }
        (void)platform::GetPrivateProfileIntA("Sound", "Volume", -1, file);
        (void)platform::GetPrivateProfileIntA("Display", "Name", -1, file);
    }
}

} // namespace
