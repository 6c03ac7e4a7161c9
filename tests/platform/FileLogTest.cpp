/*
 * Writes lines through file logs and the program's log and checks where they end up. The file
 * tests run in a temporary client folder, against which the relative log names resolve. Whether a
 * path was already opened in this run is shared between logs of that path, and a sink, once set,
 * takes lines in place of the file.
 */
#include "platform/FileLog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/RuntimeModule.h"

namespace {

using platform::FileLog;

class FileLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path resolver is shared by the whole program, so the old folder is kept and put back
        // before the temporary one is destroyed.
        previous_ = platform::PathResolver::Instance().ClientFolder();
        platform::PathResolver::Instance().SetClientFolder(folder_.Path());
    }
    void TearDown() override { platform::PathResolver::Instance().SetClientFolder(previous_); }
    TempFolder folder_;
    std::string previous_;
};

TEST_F(FileLogTest, TheFirstOpenOfAPathInARunEmptiesItAndEveryLogOfThatPathAppends) {
    folder_.Write("Run.log", "last run\n");
    FileLog first("Run.log");
    EXPECT_EQ(first.Path(), folder_.File("Run.log"));
    first.WriteLine("one");
    FileLog second("run.LOG"); // the same file, found whatever its letter case
    // The path was already opened through the first log, so neither this Open nor the later
    // first.Open() empties it, and "one" survives.
    second.Open();
    second.WriteLine("two");
    first.Open();
    EXPECT_EQ(folder_.Read("Run.log"), "one\ntwo\n");
    second.Empty();
    // The first log wrote before the file was emptied, yet its next line lands at the start, not
    // at its old offset.
    first.WriteLine("three");
    EXPECT_EQ(folder_.Read("Run.log"), "three\n");

    folder_.Write("Other.log", "kept\n");
    FileLog other("Other.log");
    other.Open();
    EXPECT_EQ(folder_.Read("Other.log"), "");
}

TEST_F(FileLogTest, ASinkTakesTheLinesAndLinesFromManyThreadsStayWhole) {
    FileLog log("Sink.log");
    std::vector<std::string> taken;
    log.SetSink([&](const std::string& line) { taken.push_back(line); });
    EXPECT_TRUE(log.HasSink());
    log.WriteLine("to the sink");
    EXPECT_EQ(taken, (std::vector<std::string>{"to the sink"}));
    EXPECT_EQ(folder_.Read("Sink.log"), "");
    log.SetSink(nullptr);
    EXPECT_FALSE(log.HasSink());

    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < 50; ++i) log.WriteLine(std::string(40, static_cast<char>('a' + t)));
        });
    for (std::thread& w : writers) w.join();
    const std::string text = folder_.Read("Sink.log");
    // A line is 40 letters and a newline, so 4 threads * 50 lines * 41 bytes = 8200; a lost or
    // doubled line changes the total.
    EXPECT_EQ(text.size(), 4u * 50u * 41u);
    for (std::size_t at = 0; at + 41 <= text.size(); at += 41) {
        // Each thread writes one letter, so a block that mixes letters means two lines were
        // interleaved. The order of the threads' lines is left open.
        EXPECT_EQ(text.substr(at, 40), std::string(40, text[at])) << at;
        EXPECT_EQ(text[at + 40], '\n');
    }
}

// A module carries its own copy of the platform library. Its lines (a profile that could not be saved)
// went to standard error, out of the host's log and past the host's check of error lines.
TEST(PlatformLog, AModulesLinesGoToTheProgramsLogUnlessTheModuleHasASinkOfItsOwn) {
    std::string error;
    platform::ModuleHandle module = platform::OpenModule(ZOR_TEST_MODULE, &error);
    ASSERT_NE(module, nullptr) << error;
    auto log = reinterpret_cast<void (*)(const char*, int)>(platform::FindModuleSymbol(module, "ZorTestModuleLog"));
    ASSERT_NE(log, nullptr);
    std::vector<std::string> taken;
    platform::SetLogSink([&](const std::string& line) { taken.push_back(line); });
    EXPECT_TRUE(platform::HasCustomLogSink());
    log("Error, from the module", 0);
    log("kept by the module's own sink", 1);
    platform::LogLine("from the program");
    // The sink refers to the local vector, so it is removed before that vector goes out of scope.
    platform::SetLogSink(nullptr);
    EXPECT_EQ(taken, (std::vector<std::string>{"Error, from the module", "from the program"}));
    platform::CloseModule(module);
}

} // namespace
