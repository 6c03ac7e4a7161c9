// A data folder read by name: the names the data layer asks for use '\' and the original files' spelling,
// the folder on disk may spell them in another case.
#include <gtest/gtest.h>

#include <string>

#include "common/TempFolder.h"
#include "datalayer/FolderDataHost.h"

namespace {

TEST(FolderDataHost, FindsTheExactNameFirstThenAnyCase) {
    TempFolder root;
    root.Write("Data/Spell.xds", "spell");
    root.Write("Data/item.xds", "item");
    root.Write("Data/Both.xds", "exact");
    root.Write("Data/both.xds", "other case");
    datalayer::FolderDataHost host(root.Path());
    const struct {
        const char* name;
        bool found;
        const char* content;
    } cases[] = {
        {"Data\\Spell.xds", true, "spell"},
        {"data\\SPELL.XDS", true, "spell"},
        {"Data\\Item.xds", true, "item"},
        {"Data/item.xds", true, "item"},
        {"Data\\Both.xds", true, "exact"},
        {"Data\\both.xds", true, "other case"},
        {"Data\\Missing.xds", false, ""},
        {"Data\\..\\Data\\Spell.xds", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(host.ReadDataFile(c.name, out), c.found) << c.name;
        EXPECT_EQ(out, c.content) << c.name;
    }
}

} // namespace
