// A colour changed in a style file must fail the visual check, with a difference image that marks where the
// styled element is. Two scratch copies of the sample client run a scratch scenario of this test's own: one
// as it is (its screenshots stand for the references), one with the style colour changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "visual/ImageDiff.h"
#include "visual/PngImage.h"
#include "visual/ReferenceCheck.h"
#include "visual/ScenarioRun.h"

namespace {

// The scratch client's start-up script shows the system menu (a dialog whose caption is drawn in the default
// colour style); the scenario takes one screenshot of it.
const char kLayout[] =
    "if DlgSystem then\n"
    "    DlgSystem:Show(1)\n"
    "end\n";
const char kScenario[] =
    "frames 4\n"
    "at 3 screenshot styled.png\n";

// The colour changed: the focused look of the default colour style (a shown dialog's caption text), one
// channel moved well past the tolerance.
const struct {
    const char* file;
    const char* from;
    const char* to;
} kEdit = {"HUD/ColorStyle.xml", "<Focus color=\"0xFFFFFFFF\"/>", "<Focus color=\"0xFFFFBFFF\"/>"};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StyleChange, AChangedStyleColourFailsWithADifferenceImageShowingWhere) {
    visual::ScenarioRun before, after;
    for (const visual::ScenarioRun* run : {&before, &after}) {
        run->WriteClientFile("HUD/Layout.lua", kLayout);
        run->WriteClientFile("scenarios/style-change.txt", kScenario);
    }
    std::string style = Read(after.ClientFolder() + "/" + kEdit.file);
    const std::size_t at = style.find(kEdit.from);
    ASSERT_NE(at, std::string::npos) << kEdit.file << " no longer holds " << kEdit.from;
    after.WriteClientFile(kEdit.file, style.replace(at, std::string(kEdit.from).size(), kEdit.to));

    std::string error;
    ASSERT_TRUE(before.Run("style-change.txt", &error)) << error;
    ASSERT_TRUE(after.Run("style-change.txt", &error)) << error;
    ASSERT_EQ(before.Screenshots(), std::vector<std::string>{"styled.png"});
    visual::PngImage reference, changed;
    ASSERT_TRUE(reference.Load(before.OutFolder() + "/styled.png", &error)) << error;
    ASSERT_TRUE(changed.Load(after.OutFolder() + "/styled.png", &error)) << error;
    ASSERT_FALSE(reference.IsUniform()) << "the system menu does not show: the screen has nothing but its clear colour";

    const std::string results = std::string(ZOR_BINARY_DIR) + "/visual-style-change"; // not a scenario's folder
    const visual::ReferenceCheck check("style-change", before.OutFolder(), results);
    const auto findings = check.Compare(after.OutFolder(), after.Screenshots());
    ASSERT_EQ(findings.size(), 1u) << "the changed colour " << kEdit.to << " in " << kEdit.file << " does not show";
    const visual::VisualFinding& finding = findings[0];
    EXPECT_GT(finding.changed, 0u);
    EXPECT_NE(finding.message.find(finding.newImage), std::string::npos) << finding.message;
    EXPECT_NE(finding.message.find(finding.diffImage), std::string::npos) << finding.message;
    EXPECT_NE(finding.message.find("in " + std::to_string(finding.changed) + " pixels"), std::string::npos)
        << finding.message;

    // The difference image marks the pixels the colour changed, and no others.
    visual::PngImage marked;
    ASSERT_TRUE(marked.Load(finding.diffImage, &error)) << error;
    ASSERT_EQ(marked.Width(), reference.Width());
    ASSERT_EQ(marked.Height(), reference.Height());
    std::size_t marks = 0;
    for (int y = 0; y < reference.Height(); ++y) {
        for (int x = 0; x < reference.Width(); ++x) {
            const bool isMarked = marked.At(x, y) == visual::ImageDiff::kMark;
            const visual::Pixel a = reference.At(x, y), b = changed.At(x, y);
            const bool differs = std::abs(a.r - b.r) > visual::ReferenceCheck::kTolerance ||
                                 std::abs(a.g - b.g) > visual::ReferenceCheck::kTolerance ||
                                 std::abs(a.b - b.b) > visual::ReferenceCheck::kTolerance;
            ASSERT_EQ(isMarked, differs) << "at " << x << "," << y;
            marks += isMarked;
        }
    }
    EXPECT_EQ(marks, finding.changed);
    std::filesystem::remove_all(results);
}

} // namespace
