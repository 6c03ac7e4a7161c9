/*
 * Checks the services that reach outside the program: environment variables, message boxes, web
 * addresses, started programs and run-time modules. Sinks set by a test stand in for the real
 * action and record what they are given; they capture locals by reference, so each test hands back
 * nullptr before it ends. The module tests load the library named by ZOR_TEST_MODULE and call it
 * through symbols looked up by name. Started programs are watched through /proc, which ties those
 * tests to Linux.
 */
#include "common/TempFolder.h"
#include "platform/Log.h"
#include "platform/RuntimeModule.h"
#include "platform/SystemSinks.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(SystemSinks, EnvironmentVariables) {
    std::string value = "stale";
    EXPECT_FALSE(GetEnvVar("ZOR_PLATFORM_TEST_UNSET", value));
    // A failed lookup empties the target, so an old value cannot be taken for the variable's.
    EXPECT_EQ(value, "");
    EXPECT_TRUE(SetEnvVar("ZOR_PLATFORM_TEST_VAR", "a b=c"));
    EXPECT_TRUE(GetEnvVar("ZOR_PLATFORM_TEST_VAR", value));
    EXPECT_EQ(value, "a b=c");
    EXPECT_TRUE(SetEnvVar("ZOR_PLATFORM_TEST_VAR", ""));
    // A variable set to an empty text still exists: the result is true, unlike for one that is
    // unset.
    EXPECT_TRUE(GetEnvVar("ZOR_PLATFORM_TEST_VAR", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(SetEnvVar("", "x"));
    // '=' separates name and value in the environment, so a name cannot contain it.
    EXPECT_FALSE(SetEnvVar("A=B", "x"));
}

TEST(SystemSinks, MessageBoxesGoToTheLogUnlessReplaced) {
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    // With no sink set, the box becomes one log line holding caption and text, and the answer is
    // 1.
    EXPECT_EQ(ShowMessageBox("Disk full", "Error", 0x10), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Error"), std::string::npos);
    EXPECT_NE(lines[0].find("Disk full"), std::string::npos);

    std::string seen;
    SetMessageBoxSink([&](const std::string& text, const std::string& caption, unsigned flags) {
        seen = caption + "|" + text + "|" + std::to_string(flags);
        return 6; // IDYES
    });
    EXPECT_EQ(ShowMessageBox("Quit?", "Confirm", 4), 6);
    EXPECT_EQ(seen, "Confirm|Quit?|4");
    SetMessageBoxSink(nullptr);
    SetLogSink(nullptr);
    // Still one line: the box that went to the sink was not logged as well.
    EXPECT_EQ(lines.size(), 1u);
}

TEST(SystemSinks, ShellOpenAcceptsOnlyWebAddresses) {
    std::vector<std::string> opened;
    SetShellOpenSink([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    SetLogSink([](const std::string&) {});
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://example.test/pay?x=1&y=2", true},
        {"HTTPS://example.test", true},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.test", false},
        {"C:\\Windows\\system32\\cmd.exe", false},
        {"https://example.test/\nrm -rf", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableUrl(c.url), c.accepted) << c.url;
        EXPECT_EQ(ShellOpenUrl(c.url), c.accepted) << c.url;
    }
    // Refused addresses never reach the sink, and accepted ones arrive unchanged, in the order of
    // the calls.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.test/pay?x=1&y=2", "HTTPS://example.test"}));
    SetShellOpenSink(nullptr);
    SetLogSink(nullptr);
}

TEST(SystemSinks, StartProgramNeedsAnExecutableByAbsolutePath) {
    SetLogSink([](const std::string&) {});
    TempFolder tmp;
    // The file is written without the execute permission, so it is refused in spite of its name
    // and first line.
    const std::string plainFile = tmp.Write("Updater.exe", "#!/bin/true\n");
    EXPECT_FALSE(StartProgram(plainFile, {}));  // not executable
    EXPECT_FALSE(StartProgram(tmp.Path(), {})); // a folder
    EXPECT_FALSE(StartProgram("/nonexistent/updater", {}));
    EXPECT_FALSE(StartProgram("true", {})); // no search of PATH
    EXPECT_TRUE(StartProgram("/bin/true", {"--ignored", "a b; c"}));
    SetLogSink(nullptr);
}

// The numbers of the entries of a /proc folder that are numbers.
std::vector<int> NumberedEntries(const std::string& folder) {
    std::vector<int> numbers;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9') numbers.push_back(std::atoi(entry->d_name));
        ::closedir(dir);
    }
    return numbers;
}

// This process's child running a program whose path holds `program`, with the one argument `argument`; or 0.
pid_t ChildRunning(const std::string& program, const std::string& argument) {
    for (int pid : NumberedEntries("/proc")) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The program's name stands in parentheses and may itself hold blanks or ')', so the
        // fields are read from after the last one: first the state, then the parent's id.
        const std::size_t close = line.rfind(')');
        // A process can end between the listing and this read; its line is then empty and it is
        // skipped.
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        if (parent != ::getpid()) continue;
        std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
        const std::string words((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        // In cmdline a zero ends each argument. "/bin/sleep" with "37" ends in a zero, "37" and a
        // zero, so the leading zero of `tail` keeps an argument such as "137" from matching.
        const std::string tail = '\0' + argument + '\0';
        if (words.find(program) != std::string::npos && words.size() > tail.size() &&
            words.compare(words.size() - tail.size(), tail.size(), tail) == 0)
            return pid;
    }
    return 0;
}

// The state letter of a process ('Z': ended, not collected), or 0 once it is gone.
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    // In "12 (sleep) S 1" a blank follows the ')', so the state letter is two places after it.
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// A module starts programs: no thread of its own waits for them (none would be left to wake in its code
// once it is closed), and a program that has ended is collected by the next start.
TEST(ModuleReaper, NoThreadWaitsForAProgramAndTheNextStartCollectsAnEndedOne) {
    std::string error;
    ModuleHandle module = OpenModule(ZOR_TEST_MODULE, &error);
    ASSERT_NE(module, nullptr) << error;
    // The symbol comes back without a type, so this signature has to match the module's function
    // exactly.
    auto start = reinterpret_cast<int (*)(const char*, const char*)>(
        FindModuleSymbol(module, "ZorTestModuleStartProgram"));
    ASSERT_NE(start, nullptr);
    const std::size_t threadsBefore = NumberedEntries("/proc/self/task").size();
    // 37 seconds outlast the checks, and the number also singles out this child in ChildRunning.
    ASSERT_EQ(start("/bin/sleep", "37"), 1);
    const pid_t child = ChildRunning("sleep", "37");
    ASSERT_NE(child, 0);
    EXPECT_EQ(NumberedEntries("/proc/self/task").size(), threadsBefore) << "a thread waits for the program";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Ends at 'Z', when the program has ended but is not collected, or at 0, when its entry is
    // already gone.
    for (char state = ProcessState(child); state != 'Z' && state != 0; state = ProcessState(child))
        ::sched_yield(); // until it has ended (collected already: a thread waited for it)
    ASSERT_EQ(start("/bin/true", "collect"), 1);
    // The start just above has collected the killed program, so its /proc entry no longer exists.
    EXPECT_EQ(ProcessState(child), 0) << "the ended program was not collected";
    int status = 0;
    // -1 means there is no such child left to wait for; WNOHANG keeps the call from blocking if
    // there were.
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), -1); // not this process's any more
    CloseModule(module);
}

TEST(RuntimeModule, OpensByAbsolutePathAndReportsFailures) {
    std::string error;
    ModuleHandle module = OpenModule(ZOR_TEST_MODULE, &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_TRUE(error.empty());
    auto answer = reinterpret_cast<int (*)()>(FindModuleSymbol(module, "ZorTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(FindModuleSymbol(module, "NoSuchSymbol"), nullptr);
    CloseModule(module);

    struct Case {
        std::string path;
    };
    // Four ways to fail: a missing file, a name that is not absolute, an empty path, and a file
    // that exists but is no module.
    const Case failures[] = {{"/nonexistent/ClientFX.fxd"}, {"ClientFX.fxd"}, {""}, {"/etc/hostname"}};
    for (const Case& c : failures) {
        // Emptied for each row, so a message from the row before cannot pass for this one's.
        error.clear();
        EXPECT_EQ(OpenModule(c.path, &error), nullptr) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
    }
    // The error text is optional, and a null handle is accepted by both the lookup and the close.
    EXPECT_EQ(OpenModule("/nonexistent/x.so"), nullptr);
    EXPECT_EQ(FindModuleSymbol(nullptr, "x"), nullptr);
    CloseModule(nullptr);
}

} // namespace
