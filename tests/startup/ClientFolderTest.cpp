// The cases' client folders: links to the program's pristine copy of the sample client. A file a case writes
// in place goes through its link into the file every later case's folder shares; the copy names it and is
// made anew, and no case sees what another wrote.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "common/PristineCopy.h"
#include "common/ShellFixture.h"
#include "common/TempFolder.h"
#include "platform/PathResolver.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small source folder, with a file in a folder in a folder.
class PristineCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        source_.Write("top.txt", "top");
        source_.Write("Data/Table.xds", "table of the source");
        source_.Write("Data/Deeper/Picture.tga", std::string(3000, 'p'));
    }
    testcopy::PristineCopy& Copy() { return testcopy::PristineCopy::Of(source_.Path()); }

    TempFolder source_, cases_;
};

TEST_F(PristineCopyTest, AFileWrittenInPlaceIsNamedAndTheNextFolderHasTheSourcesBytes) {
    const std::string kFile = "Data/Table.xds";
    struct Case {
        const char* how;
        std::function<void(const std::string& path)> write;
        bool throughTheLink; // the write changes the file the folders share
    };
    const Case cases[] = {
        {"std::ofstream over it", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "changed"; }, true},
        {"appended to with the same size",
         [](const std::string& p) {
             fs::resize_file(p, 0);
             std::ofstream(p, std::ios::binary | std::ios::app) << "table of the sourcE";
         },
         true},
        {"fopen \"a\"",
         [](const std::string& p) {
             std::FILE* f = std::fopen(p.c_str(), "a");
             std::fputs(" and more", f);
             std::fclose(f);
         },
         true},
        {"copied over with overwrite_existing",
         [](const std::string& p) {
             const std::string other = p + ".other";
             std::ofstream(other, std::ios::binary) << "another table";
             fs::copy_file(other, p, fs::copy_options::overwrite_existing);
         },
         true},
        {"renamed over (WriteFileAtomic)",
         [](const std::string& p) { ASSERT_TRUE(platform::WriteFileAtomic(p, "new")); }, false},
        {"removed and made anew",
         [](const std::string& p) {
             fs::remove(p);
             std::ofstream(p, std::ios::binary) << "new";
         },
         false},
        {"TempFolder::Write", [](const std::string& p) { TempFolder::WriteAnew(p, "new"); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string first = cases_.File("first" + std::to_string(n)),
                          second = cases_.File("second" + std::to_string(n));
        ++n;
        std::string error;
        ASSERT_TRUE(Copy().LayOut(first, {}, &error)) << error;
        ASSERT_EQ(ReadWhole(first + "/" + kFile), "table of the source");
        c.write(first + "/" + kFile);
        EXPECT_EQ(Copy().TakeWrittenThrough(),
                  c.throughTheLink ? std::vector<std::string>{kFile} : std::vector<std::string>{});
        EXPECT_TRUE(Copy().TakeWrittenThrough().empty()) << "named once";
        ASSERT_TRUE(Copy().LayOut(second, {}, &error)) << error;
        EXPECT_EQ(ReadWhole(second + "/" + kFile), "table of the source");
        EXPECT_EQ(ReadWhole(second + "/Data/Deeper/Picture.tga"), std::string(3000, 'p'));
        EXPECT_EQ(ReadWhole(source_.File(kFile)), "table of the source");
        fs::remove_all(first);
        fs::remove_all(second);
    }
}

TEST_F(PristineCopyTest, FilesNamedAsWrittenInPlaceAreCopiesOfTheirOwn) {
    const std::string folder = cases_.File("case");
    std::string error;
    // Laid out once with links, then again over them with the table as a copy: the link is replaced, not
    // written over.
    ASSERT_TRUE(Copy().LayOut(folder, {}, &error)) << error;
    ASSERT_TRUE(Copy().LayOut(folder, {"Data/Table.xds"}, &error)) << error;
    std::ofstream(folder + "/Data/Table.xds", std::ios::binary) << "changed in place";
    std::ofstream(folder + "/Data/New.xds", std::ios::binary) << "a new file";
    EXPECT_TRUE(Copy().TakeWrittenThrough().empty());
    const std::string next = cases_.File("next");
    ASSERT_TRUE(Copy().LayOut(next, {}, &error)) << error;
    EXPECT_EQ(ReadWhole(next + "/Data/Table.xds"), "table of the source");
    EXPECT_FALSE(fs::exists(next + "/Data/New.xds"));
    EXPECT_EQ(ReadWhole(next + "/top.txt"), "top");
}

using ClientFolderTest = ShellFixture;

// What one client folder's case writes, anew or in place, the next client folder does not hold.
TEST_F(ClientFolderTest, TheNextClientFolderHoldsTheSamplesFiles) {
    const std::string kLayout = "HUD/DlgMessageBox.xml";
    const std::string sample = ReadWhole(std::string(ZOR_SOURCE_DIR) + "/sample/client/" + kLayout);
    ASSERT_FALSE(sample.empty());
    ASSERT_EQ(ReadWhole(client_ + "/" + kLayout), sample);
    TempFolder::WriteAnew(client_ + "/" + kLayout, "<written anew/>");
    std::ofstream(client_ + "/ZorClient.ini", std::ios::binary | std::ios::app) << "\n[Written]\nInPlace=1\n";
    EXPECT_EQ(Sample().TakeWrittenThrough(), std::vector<std::string>{"ZorClient.ini"});
    TearDown();
    MakeClientFolder();
    EXPECT_EQ(ReadWhole(client_ + "/" + kLayout), sample);
    EXPECT_EQ(ReadWhole(client_ + "/ZorClient.ini"),
              ReadWhole(std::string(ZOR_SOURCE_DIR) + "/sample/client/ZorClient.ini"));
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
}

} // namespace
} // namespace shelltest
