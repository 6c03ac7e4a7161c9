/*
 * Checks the path helpers, first as plain string splitting and then against a real temporary
 * folder. The splitting cases need no files, while the fixture tests work under a TempFolder root,
 * write their own files and compare the helpers' answers with stat or with the text just written.
 * Backslashes and forward slashes are mixed on purpose, because the helpers accept both.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/TempFolder.h"
#include "services/system/FileHelpers.h"

namespace {

TEST(FileHelpersTest, PathPartsTable) {
    struct Case {
        const char* path;
        const char* fileName;
        const char* folder;
    };
    const Case cases[] = {
        {"a/b\\c.txt", "c.txt", "a/b\\"}, {"a\\b/c.txt", "c.txt", "a\\b/"},
        {"data\\a\\a", "a", "data\\a\\"}, // the name is cut off the end, not at its first occurrence
        {"a\\b\\", "", "a\\b\\"},         {"plain", "plain", ""},
    };
    for (const Case& c : cases) {
        // The string is shared by both calls and not cleared between them, so a helper must
        // overwrite it: for "plain" the folder must come back empty although it still holds
        // "plain".
        std::string out;
        EXPECT_EQ(GetPathFileName(c.path, out), 1);
        EXPECT_EQ(out, c.fileName) << c.path;
        EXPECT_EQ(GetPathFolder(c.path, out), 1);
        EXPECT_EQ(out, c.folder) << c.path;
    }
    std::string folder;
    EXPECT_EQ(GetFolderOfPath(folder, "C:\\games\\zor\\game.exe"), "C:\\games\\zor\\");
    EXPECT_EQ(GetFolderOfPath(folder, "/opt/zor/bin/host"), "/opt/zor/bin/");
    EXPECT_EQ(GetFolderOfPath(folder, "host"), "");
    GetModuleFolder(folder);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
}

class FileHelpersFolderTest : public ::testing::Test {
protected:
    TempFolder folder_;
    const std::string root_ = folder_.Path();
};

TEST_F(FileHelpersFolderTest, MakeDirectoriesCreatesEachFolderInTurn) {
    const std::string target = root_ + "\\a\\\\b\\c";
    EXPECT_EQ(PathExists(target.c_str()), 0);
    EXPECT_EQ(MakeDirectories(target.c_str()), 1);
    // Checked through forward slashes, which proves the backslashes became folder levels and the
    // doubled one added no level.
    struct stat info {};
    ASSERT_EQ(::stat((root_ + "/a/b/c").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(MakeDirectories(target.c_str()), 1);     // exists: 1 at once
    EXPECT_EQ(PathExists((target + "\\").c_str()), 1); // a trailing separator is ignored
    EXPECT_EQ(FileExists(target.c_str()), 0);          // a folder is not a file

    EXPECT_EQ(MakeDirectories("C:"), 0);
    EXPECT_EQ(PathExists(""), 0);
    EXPECT_EQ(PathExists(nullptr), 0);

    const std::string file = root_ + "/a/f.txt";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next check.
    std::ofstream(file) << "x";
    EXPECT_EQ(FileExists(file.c_str()), 1);
    EXPECT_EQ(MakeDirectories((file + "\\sub").c_str()), 0); // a file in the way
}

TEST_F(FileHelpersFolderTest, ReadIniStringUsesTheProfileReader) {
    const std::string ini = root_ + "/game.ini";
    std::ofstream(ini) << "[Net]\nServer = host1 \n";
    // Exactly "host1" and its terminator; the returned 5 leaves the terminator out.
    char buffer[6];
    EXPECT_EQ(ReadIniString("net", "server", "none", buffer, sizeof(buffer), ini.c_str()), 5u);
    EXPECT_STREQ(buffer, "host1");
    EXPECT_EQ(ReadIniString("Net", "Missing", "none", buffer, sizeof(buffer), ini.c_str()), 4u);
    EXPECT_STREQ(buffer, "none");
}

} // namespace
