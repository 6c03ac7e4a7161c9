/*
 * Checks how Windows-style names are mapped onto a case-sensitive file system, and the helpers for
 * whole-file reads, atomic replacement, clearing of leftover temporary files and encoding of path
 * parts. The fixture builds a small client tree in a temporary folder and gives it a resolver of
 * its own. The test that hands relative names to the free helpers redirects the shared resolver
 * for its duration. Failures are provoked for real, with a file size limit and forked processes,
 * so the tests need a POSIX system with /proc.
 */
#include "platform/PathResolver.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

using namespace platform;

// "Profiles" lies beside the client folder, not in it, so names that reach it have to step out
// with "..".
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path the writes below would land in the current folder, so the setup stops
        // here.
        ASSERT_FALSE(tmp.Path().empty());
        tmp.Write("client/Data/Maps/Town.XDS", "town");
        // Two names that differ only in case force the resolver to choose between them.
        tmp.Write("client/HUD/Mixed.txt");
        tmp.Write("client/HUD/mixed.txt");
        tmp.Write("Profiles/Server01/Old.xml");
        client = tmp.Path() + "/client";
        // The trailing '/' is deliberate: the expected paths hold a single one, and an empty name
        // must resolve to the folder without it.
        resolver.SetClientFolder(client + "/");
    }

    TempFolder tmp;
    std::string client;
    PathResolver resolver;
};

TEST_F(PathResolverTest, MapsWindowsNamesOntoExistingFiles) {
    const std::string root = tmp.Path();
    struct Case {
        std::string name, expected;
    };
    // Names start from the client folder unless they begin with '/'.
    // "..\\profiles\\SERVER01\\old.XML" first leaves "client", then each part takes the spelling
    // found on disk. Parts that do not exist keep the caller's spelling.
    const Case cases[] = {
        {"data\\maps\\town.xds", client + "/Data/Maps/Town.XDS"},
        {"DATA//Maps\\\\TOWN.xds", client + "/Data/Maps/Town.XDS"},
        {".\\Data\\.\\maps\\..\\Maps\\town.xds", client + "/Data/Maps/Town.XDS"},
        {"..\\profiles\\SERVER01\\old.XML", root + "/Profiles/Server01/Old.xml"},
        {"..\\Profiles\\Server01\\New.xml", root + "/Profiles/Server01/New.xml"}, // missing: spelling kept
        {"Missing\\Sub/File.TXT", client + "/Missing/Sub/File.TXT"},
        {"HUD\\mixed.txt", client + "/HUD/mixed.txt"},           // exact match wins
        {"hud\\MIXED.TXT", client + "/HUD/Mixed.txt"},           // else the first spelling
        {"/../../.." + root + "/CLIENT/data", client + "/Data"}, // ".." stops at the root
        {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\zz", "/zz"},
        {"", client},
        {root + "/client/hud", client + "/HUD"}, // Linux names pass too
    };
    for (const Case& c : cases) EXPECT_EQ(resolver.Resolve(c.name), c.expected) << c.name;
}

TEST_F(PathResolverTest, CachedSpellingsFollowRenames) {
    EXPECT_EQ(resolver.Resolve("data/maps/town.xds"), client + "/Data/Maps/Town.XDS");
    // A spelling remembered from the first call would now name a file that is gone, so the
    // resolver has to notice the change in the folder.
    std::filesystem::rename(client + "/Data/Maps/Town.XDS", client + "/Data/Maps/TOWN.xds");
    EXPECT_EQ(resolver.Resolve("data/maps/town.xds"), client + "/Data/Maps/TOWN.xds");
}

TEST_F(PathResolverTest, FileHelpersResolveNamesAndReplaceFilesAtomically) {
    // The free helpers take no resolver and go through the shared instance, so its folder is
    // swapped for this test and restored at the end.
    PathResolver& shared = PathResolver::Instance();
    const std::string saved = shared.ClientFolder();
    shared.SetClientFolder(client);

    std::string text;
    EXPECT_TRUE(ReadWholeFile("DATA\\maps\\town.xds", text));
    EXPECT_EQ(text, "town");
    EXPECT_TRUE(FileExists("data\\MAPS\\town.xds"));
    EXPECT_FALSE(FileExists("data\\maps"));
    EXPECT_TRUE(DirectoryExists("data\\maps"));
    // `text` still holds "town" from the read above, so the next check shows that a failed read
    // empties it.
    EXPECT_FALSE(ReadWholeFile("data\\none.txt", text));
    EXPECT_TRUE(text.empty());

    // The folders Server02 and Acc do not exist yet; the write has to make them.
    EXPECT_TRUE(WriteFileAtomic("..\\profiles\\Server02\\Acc\\a.ini", "one"));
    // The same file in another case must be replaced, not joined by a second one. The explicit
    // length of 4 keeps the zero byte in the contents, which a plain literal would lose.
    EXPECT_TRUE(WriteFileAtomic("..\\PROFILES\\server02\\acc\\A.INI", std::string("two\0", 4)));
    EXPECT_TRUE(ReadWholeFile(tmp.Path() + "/profiles/Server02/Acc/a.ini", text));
    EXPECT_EQ(text, std::string("two\0", 4));
    std::size_t files = 0;
    // std::filesystem knows nothing of the name mapping, so this path needs the exact spelling on
    // disk.
    for (const auto& e : std::filesystem::directory_iterator(tmp.Path() + "/Profiles/Server02/Acc")) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u);                             // no temporary file left behind
    EXPECT_FALSE(WriteFileAtomic("data\\maps", "x")); // a folder is not replaced
    EXPECT_TRUE(CreateDirectories("New\\Deep\\Folder"));
    EXPECT_TRUE(DirectoryExists(client + "/New/Deep/Folder"));

    shared.SetClientFolder(saved);
}

// Writes fail past this many bytes a file, as on a full disk (also for root, whom no permission stops).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Reaching the limit raises SIGXFSZ, which ends the process by default. It is ignored
        // before the limit goes down, so that a write fails with EFBIG instead.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered; with the hard one untouched, the destructor may raise it
        // again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The limit is lifted before the handler returns, so the default action never meets the
        // low limit.
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST(AtomicWrite, AFailedWriteKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    const std::string path = tmp.Write("Profiles/a.xml", "<Profile>old</Profile>");
    {
        // 8 bytes are fewer than the 64 written below, so the write fails partway. The limit holds
        // for the whole process, hence the block that ends it before the test writes anything
        // else.
        FileSizeLimit full(8);
        errno = 0;
        EXPECT_FALSE(WriteFileAtomic(path, std::string(64, 'n')));
        // Removing the temporary file after the failure must not overwrite errno.
        EXPECT_EQ(errno, EFBIG) << "the reason stays for the caller";
    }
    EXPECT_EQ(tmp.Read("Profiles/a.xml"), "<Profile>old</Profile>");
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.File("Profiles"))) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u);
    // A folder that cannot be made (its parent is a file).
    const std::string file = tmp.Write("plain", "x");
    EXPECT_FALSE(WriteFileAtomic(file + "/a.xml", "new"));
    EXPECT_EQ(tmp.Read("plain"), "x");
}

// The id of a process that has ended (and been reaped).
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit leaves at once, without running the exit handlers or flushing the output buffers
    // copied from the parent.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // After waitpid the id no longer belongs to a process. Without it the ended child would still
    // hold its entry and look present.
    return child;
}

TEST(AtomicWrite, LeftoversOfAKilledRunAreRemovedAndNothingElse) {
    const std::string gone = std::to_string(EndedProcess());
    // A leftover is a name, then ".tmp", a process id, '_' and a number, with nothing after it.
    // The near misses each lack one part: "a.tmp12_" the number, "a.tmp_3" the id, ".tmp1_2" the
    // name in front, while "a.tmp12_3x" has a character too many.
    struct Case {
        std::string name;
        bool leftover;
    } cases[] = {
        {"SystemSetting.xml.tmp" + gone + "_0", true},
        {"Server01/acc.xml.tmp" + gone + "_17", true},
        {"Server01/acc/3.xml.tmp" + gone + "_2", true},
        {"SystemSetting.xml", false},
        {"notes.tmp", false},
        {"a.tmp12_", false},
        {"a.tmp_3", false},
        {"a.tmp12_3x", false},
        {".tmp1_2", false},
        {"Server01/acc.xml", false},
    };
    TempFolder tmp;
    for (const Case& c : cases) tmp.Write("Profiles/" + c.name, "x");
    // The three rows marked true; two of them lie in subfolders, so the removal has to go down the
    // tree.
    EXPECT_EQ(RemoveAtomicWriteLeftovers(tmp.File("Profiles")), 3);
    for (const Case& c : cases) {
        // The test for a leftover takes the bare file name, so the folders are stripped first.
        EXPECT_EQ(IsAtomicWriteLeftover(std::filesystem::path(c.name).filename().string()), c.leftover) << c.name;
        EXPECT_EQ(std::filesystem::exists(tmp.File("Profiles/" + c.name)), !c.leftover) << c.name;
    }
    EXPECT_EQ(RemoveAtomicWriteLeftovers(tmp.File("none")), 0);
}

// Two clients on one profiles folder: the one starting must not take away the file the other is writing
// (its save would fail), only what a client that has ended left behind.
TEST(AtomicWrite, AClientStartingLeavesTheTemporaryFileOfAnotherRunningClient) {
    TempFolder tmp;
    const std::string profiles = tmp.File("Profiles");
    ASSERT_TRUE(CreateDirectories(profiles));
    // Two pipes keep the processes in step: `ready` tells the parent that the child's file exists,
    // and `hold` keeps the child alive until the parent closes its end.
    int hold[2];
    int ready[2];
    ASSERT_EQ(::pipe(hold), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The other client, in the middle of a save: its temporary file is there, not yet renamed.
        ::close(hold[1]);
        ::close(ready[0]);
        // The name carries the child's own id, so the parent can build the same name from the
        // result of fork.
        const std::string temp = profiles + "/SystemSetting.xml.tmp" + std::to_string(::getpid()) + "_0";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const char mark = fd >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &mark, 1);
        // Nothing is ever written to `hold`: the read returns when the parent closes its end. That
        // works only because the child has closed its own copy of the write end above.
        char done = 0;
        (void)!::read(hold[0], &done, 1); // until the first client has started
        ::_exit(0);
    }
    ::close(hold[0]);
    ::close(ready[1]);
    char mark = 0;
    // Blocks until the child has tried to make its file. The parent has closed its write end, so a
    // child that died early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'y');
    const std::string held = profiles + "/SystemSetting.xml.tmp" + std::to_string(writer) + "_0";
    const std::string left = profiles + "/SystemSetting.xml.tmp" + std::to_string(EndedProcess()) + "_3";
    ASSERT_TRUE(WriteFileAtomic(left, "killed"));
    ASSERT_TRUE(FileExists(held));

    // Only the file of the ended process counts; the writer's id still belongs to a running one.
    EXPECT_EQ(RemoveAtomicWriteLeftovers(profiles), 1);
    EXPECT_TRUE(FileExists(held)) << "the running client's save lost its file";
    EXPECT_FALSE(FileExists(left));

    // The other client ends without finishing its save: the next start removes what it left.
    ::close(hold[1]);
    // The wait comes after closing `hold`, which the child is blocked on, and before the next
    // removal: an ended process that is not yet collected still has its id.
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(ready[0]);
    EXPECT_EQ(RemoveAtomicWriteLeftovers(profiles), 1);
    EXPECT_FALSE(FileExists(held));
}

TEST(PathComponents, NamesFromOutsideAreRefusedOrEncoded) {
    struct Case {
        std::string name;
        bool safe;
        std::string encoded;
    };
    // Unsafe bytes turn into '%' and two hex digits: "..\\x" becomes "%2E%2E%5Cx", as '.' is 2E
    // and '\\' is 5C. Dots, blanks and '%' are encoded even in names that count as safe, so a name
    // holding "%2F" as plain text stays distinct from an encoded '/'. An empty name becomes "%00",
    // never an empty part.
    const Case cases[] = {
        {"player_01", true, "player_01"},
        {"\xD5\xC5\xC8\xFD", true, "\xD5\xC5\xC8\xFD"}, // GBK names stay
        {"a-b", true, "a-b"},
        {"..", false, "%2E%2E"},
        {".", false, "%2E"},
        {"", false, "%00"},
        {"a/b", false, "a%2Fb"},
        {"..\\x", false, "%2E%2E%5Cx"},
        {"c:x", false, "c%3Ax"},
        {std::string("a\nb"), false, "a%0Ab"},
        {"a b.c%", true, "a%20b%2Ec%25"},
        {".hidden", true, "%2Ehidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafePathComponent(c.name), c.safe) << c.name;
        EXPECT_EQ(EncodePathComponent(c.name), c.encoded) << c.name;
        EXPECT_TRUE(IsSafePathComponent(EncodePathComponent(c.name))) << c.name;
    }
}

} // namespace

TEST_F(PathResolverTest, WholeFilesReadIntoTextAndBytesWhateverTheirSize) {
    // Sizes around the reader's 64 KiB tail buffer, a file whose stated size is 0 though it has contents
    // (the kernel's files), and a folder, which is not a file to read.
    std::string big(200000, '\0');
    // i * 7 alone repeats every 256 bytes, and so after 65536 as well. i / 251 grows by 261 or 262
    // over that distance, so a block read twice or put in the wrong place does not match.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    tmp.Write("client/empty.bin", "");
    tmp.Write("client/one.bin", "x");
    // Exactly one full buffer; big.bin takes three and 3392 bytes more.
    tmp.Write("client/edge.bin", big.substr(0, 65536));
    tmp.Write("client/big.bin", big);
    struct Case {
        std::string path;
        bool ok;
        std::string contents; // "*": anything not empty
    } cases[] = {
        {client + "/empty.bin", true, ""},
        {client + "/one.bin", true, "x"},
        {client + "/edge.bin", true, big.substr(0, 65536)},
        {client + "/big.bin", true, big},
        {"/proc/self/status", true, "*"},
        {client + "/Data", false, ""},
        {client + "/none.bin", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Old contents in both targets show that a read replaces them and that a failed one leaves
        // nothing behind.
        std::string text = "stale";
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(ReadWholeFile(c.path, text), c.ok);
        EXPECT_EQ(ReadWholeFile(c.path, bytes, 1), c.ok);
        const std::string asText(bytes.begin(), bytes.end());
        // The kernel's text can change between two reads, so only a field name known to be in it
        // is looked for.
        if (c.contents == "*") {
            EXPECT_NE(text.find("Name:"), std::string::npos);
            EXPECT_NE(asText.find("Name:"), std::string::npos);
            continue;
        }
        EXPECT_EQ(text, c.contents);
        EXPECT_EQ(asText, c.contents);
        // The spare byte is there: appending it leaves the bytes where they were read.
        const std::uint8_t* before = bytes.data();
        // Without spare capacity push_back would move the contents to a new block and `before`
        // would no longer match.
        bytes.push_back(0);
        // An empty vector need not have had any storage, so its address proves nothing.
        if (!c.contents.empty()) {
            EXPECT_EQ(bytes.data(), before);
        }
    }
}
