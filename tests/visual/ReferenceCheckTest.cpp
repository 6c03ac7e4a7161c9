// The comparison under the scenario tests: PNG reading and writing, the per-channel tolerance, the difference
// image and the findings for a difference, a missing, damaged or no longer taken reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "visual/ImageDiff.h"
#include "visual/PictureChecks.h"
#include "visual/PngImage.h"
#include "visual/ReferenceCheck.h"

namespace {

using visual::ImageDiff;
using visual::Pixel;
using visual::PngImage;

// A small image whose pixels all differ from one another.
PngImage Pattern(int width, int height) {
    // The channels are cast to eight bits, so larger pictures wrap: at x = 7 red is 283, stored as
    // 27. Red still differs between columns and green between rows at the sizes used here. Alpha
    // falls with x, so a save that dropped it would show.
    PngImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = Pixel{std::uint8_t(40 * x + 3), std::uint8_t(50 * y + 7), std::uint8_t(90 + x * y),
                                   std::uint8_t(255 - 20 * x)};
    return image;
}

// Reads the file unformatted to its end; a file that cannot be opened gives an empty string rather
// than an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded straight after.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares exactly, with no tolerance. The sizes must be compared first, because the loops read b
// at a's coordinates.
bool SamePixels(const PngImage& a, const PngImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

TEST(PngImage, KeepsEveryChannelThroughAFile) {
    TempFolder folder;
    const PngImage image = Pattern(5, 4);
    std::string error;
    ASSERT_TRUE(image.Save(folder.Path() + "/p.png", &error)) << error;
    PngImage read;
    ASSERT_TRUE(read.Load(folder.Path() + "/p.png", &error)) << error;
    EXPECT_TRUE(SamePixels(image, read));
    EXPECT_FALSE(read.IsUniform());
    // Uniform means every pixel equals the others, whatever the colour; one with three different
    // channel values still counts.
    EXPECT_TRUE(PngImage(3, 2, Pixel{1, 2, 3, 255}).IsUniform());
}

TEST(PngImage, RefusesMissingForeignAndDamagedFilesNamingTheFile) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(Pattern(16, 16).Save(folder.Path() + "/good.png", &error)) << error;
    const std::string good = Bytes(folder.Path() + "/good.png");
    std::string badData = good;
    // In a PNG chunk the four type letters are followed by the data, so +8 lands on the fifth data
    // byte. An XOR with a non-zero value is sure to change that byte.
    badData[badData.find("IDAT") + 8] ^= 0x5A; // inside the compressed pixels (their checksum no longer fits)
    // The reason depends on the eight signature bytes. The text file lacks them and is no PNG at
    // all; the other cases keep them, even the one that holds nothing else, and so must be
    // reported as damaged.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text.png", "not an image at all\n", "not a PNG"},
        {"cut.png", good.substr(0, good.size() / 2), "damaged PNG"},
        {"signature-only.png", good.substr(0, 8), "damaged PNG"},
        {"bad-data.png", badData, "damaged PNG"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path() + "/" + c.name;
        WriteBytes(path, c.bytes);
        PngImage image;
        // The string is shared by all cases; clearing it makes sure that the text searched below
        // comes from this Load.
        error.clear();
        EXPECT_FALSE(image.Load(path, &error)) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    PngImage image;
    // Here error still holds the last case's text, which speaks of damage, so the search below
    // succeeds only if this Load writes its own reason.
    EXPECT_FALSE(image.Load(folder.Path() + "/missing.png", &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

// A channel that moves by the tolerance is the same pixel; one step more is a change, in any channel, either way.
TEST(ImageDiff, ToleranceIsPerChannelAndInclusive) {
    const int tolerance = 2;
    // The values lie far enough from 0 and 255 that a step of 3 either way cannot wrap: 100 goes
    // to 97 or 103, alpha 200 to 197 or 203.
    const PngImage reference(3, 1, Pixel{100, 100, 100, 200});
    for (int channel = 0; channel < 4; ++channel) {
        for (const int delta : {tolerance, -tolerance, tolerance + 1, -(tolerance + 1)}) {
            // Each case starts from a fresh copy, so the steps do not add up across channels and
            // deltas.
            PngImage actual = reference;
            // Pointers to the four channels of the middle pixel let the loop pick one by index;
            // they point into this round's copy.
            std::uint8_t* value[] = {&actual.At(1, 0).r, &actual.At(1, 0).g, &actual.At(1, 0).b, &actual.At(1, 0).a};
            *value[channel] = std::uint8_t(*value[channel] + delta);
            const ImageDiff diff(reference, actual, tolerance);
            // With a tolerance of 2, steps of 2 and -2 count no pixel, while 3 and -3 count one.
            EXPECT_EQ(diff.Changed(), std::abs(delta) > tolerance ? 1u : 0u)
                << "channel " << channel << " by " << delta;
        }
    }
}

TEST(ImageDiff, MarksExactlyTheChangedPixelsOnTheDimmedReference) {
    const PngImage reference = Pattern(6, 5);
    PngImage actual = reference;
    // Flipping the top bit moves a channel by exactly 128, far past the tolerance: green at (1, 1)
    // goes from 57 to 185, and blue at (4, 3) from 102 to 230.
    actual.At(1, 1).g ^= 0x80;
    actual.At(4, 3).b ^= 0x80;
    const ImageDiff diff(reference, actual, 2);
    EXPECT_EQ(diff.Changed(), 2u);
    EXPECT_TRUE(diff.SameSize());
    // The area is the box around all changes with both ends included, so two lone pixels span 4
    // columns and 3 rows.
    EXPECT_EQ(diff.ChangedArea(), "x 1..4, y 1..3");
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool changed = (x == 1 && y == 1) || (x == 4 && y == 3);
            const Pixel expected = changed ? ImageDiff::kMark : ImageDiff::Dimmed(reference.At(x, y));
            EXPECT_EQ(diff.Marked().At(x, y), expected) << x << "," << y;
        }
    }
    // A dimmed pixel is dark grey, never the mark, whatever the reference shows there.
    for (const Pixel p : {Pixel{255, 0, 0, 255}, Pixel{255, 255, 255, 255}, Pixel{255, 0, 0, 0}}) {
        // The samples include the mark's likeliest confusions, a pure red and a fully transparent
        // one; the result must be opaque in each case, so alpha cannot be carried over from the
        // reference.
        const Pixel d = ImageDiff::Dimmed(p);
        EXPECT_NE(d, ImageDiff::kMark);
        EXPECT_TRUE(d.r == d.g && d.g == d.b && d.r < 64 && d.a == 255);
    }
}

TEST(ImageDiff, PixelsOutsideOneOfTwoSizesHaveChanged) {
    const PngImage reference(4, 3, Pixel{9, 9, 9, 255});
    const PngImage actual(3, 4, Pixel{9, 9, 9, 255});
    const ImageDiff diff(reference, actual, 2);
    EXPECT_FALSE(diff.SameSize());
    // The two sizes are laid over each other in a 4 by 4 box. The shared 3 by 3 part agrees, which
    // leaves 16 - 9 = 7 changed: 3 only in the reference, 3 only in the new image and the corner
    // that is in neither.
    EXPECT_EQ(diff.Changed(), 4u * 4u - 3u * 3u);
    // The marked picture takes the larger width and the larger height, here each from a different
    // image.
    EXPECT_EQ(diff.Marked().Width(), 4);
    EXPECT_EQ(diff.Marked().Height(), 4);
    EXPECT_EQ(diff.Marked().At(3, 0), ImageDiff::kMark); // the reference's only
    EXPECT_EQ(diff.Marked().At(0, 3), ImageDiff::kMark); // the new image's only
    EXPECT_EQ(diff.Marked().At(3, 3), ImageDiff::kMark); // in neither
    EXPECT_EQ(diff.Marked().At(2, 2), ImageDiff::Dimmed(reference.At(2, 2)));
}

struct CheckFolders {
    // Members are initialised in the order they are declared, so root must stay ahead of the paths
    // built from it.
    TempFolder root;
    std::string shots = root.Path() + "/shots", references = root.Path() + "/reference/menu",
                results = root.Path() + "/results/menu";
    // The result folder is deliberately absent at the start: images found there later show that
    // the comparison can do without it being prepared.
    CheckFolders() {
        std::filesystem::create_directories(shots);
        std::filesystem::create_directories(references);
    }
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void; a
    // failure is recorded but does not end the calling test.
    void Shot(const std::string& name, const PngImage& image) const {
        ASSERT_TRUE(image.Save(shots + "/" + name, nullptr));
    }
    void Reference(const std::string& name, const PngImage& image) const {
        ASSERT_TRUE(image.Save(references + "/" + name, nullptr));
    }
    // Uses the default tolerance. The scenario name given here is the one the tests expect at the
    // end of the update command.
    visual::ReferenceCheck Check() const { return visual::ReferenceCheck("menu", references, results); }
};

TEST(ReferenceCheck, ADifferenceWritesTheNewAndTheDifferenceImageAndNamesThemWithTheCount) {
    CheckFolders f;
    const PngImage reference = Pattern(8, 6);
    PngImage actual = reference;
    // Changes three neighbouring pixels of the bottom row, each by 64 in red: at x = 2 it goes
    // from 83 to 19. The count of 3 and the area "x 2..4, y 5..5" below follow from this.
    for (int x = 2; x <= 4; ++x) actual.At(x, 5).r ^= 0x40;
    f.Reference("open.png", reference);
    f.Shot("open.png", actual);

    const auto findings = f.Check().Compare(f.shots, {"open.png"});
    ASSERT_EQ(findings.size(), 1u);
    const visual::VisualFinding& finding = findings[0];
    EXPECT_EQ(finding.changed, 3u);
    // The ".png" of the screenshot's name is dropped before ".new.png" or ".diff.png" is added.
    EXPECT_EQ(finding.newImage, f.results + "/open.new.png");
    EXPECT_EQ(finding.diffImage, f.results + "/open.diff.png");
    for (const std::string& part : {finding.newImage, finding.diffImage, std::string("in 3 pixels"),
                                    std::string("x 2..4, y 5..5"), std::string("scripts/update-references.sh menu")})
        EXPECT_NE(finding.message.find(part), std::string::npos) << part << " in:\n" << finding.message;

    PngImage written, marked;
    ASSERT_TRUE(written.Load(finding.newImage, nullptr));
    EXPECT_TRUE(SamePixels(written, actual));
    ASSERT_TRUE(marked.Load(finding.diffImage, nullptr));
    // The expected picture is built with the same tolerance as Check() uses, so the file must
    // equal the marked image pixel for pixel.
    EXPECT_TRUE(SamePixels(marked, ImageDiff(reference, actual, visual::ReferenceCheck::kTolerance).Marked()));

    // Once the images agree the findings and the images written before are gone.
    f.Reference("open.png", actual);
    EXPECT_TRUE(f.Check().Compare(f.shots, {"open.png"}).empty());
    // The comparison clears the result folder first and, with nothing to report, does not leave an
    // empty one behind.
    EXPECT_FALSE(std::filesystem::exists(f.results));
}

TEST(ReferenceCheck, MissingDamagedAndNoLongerTakenReferencesAreFindingsNamingTheCommand) {
    CheckFolders f;
    f.Shot("new.png", Pattern(4, 4));
    f.Shot("broken.png", Pattern(4, 4));
    f.Shot("same.png", Pattern(4, 4));
    // Forty bytes hold the 8-byte signature and the 25-byte header chunk, then break off 7 bytes
    // into the next chunk. The file is thus still recognised as a PNG, but a damaged one.
    WriteBytes(f.references + "/broken.png", Bytes(f.shots + "/broken.png").substr(0, 40));
    f.Reference("same.png", Pattern(4, 4));
    f.Reference("gone.png", Pattern(4, 4));

    const auto findings = f.Check().Compare(f.shots, {"broken.png", "new.png", "same.png"});
    // Four names are involved, but same.png agrees with its reference and gives no finding.
    ASSERT_EQ(findings.size(), 3u);
    // The order matters: findings for the shots come in the order the shots were passed, and the
    // reference that no shot matches follows them.
    const char* expected[][2] = {
        {"broken.png", "damaged PNG"}, {"new.png", "no reference"}, {"gone.png", "no longer takes"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(findings[i].shot, expected[i][0]);
        EXPECT_NE(findings[i].message.find(expected[i][1]), std::string::npos) << findings[i].message;
        EXPECT_NE(findings[i].message.find("scripts/update-references.sh menu"), std::string::npos)
            << findings[i].message;
    }
    // What the run drew is kept for a look when there is nothing to compare it with.
    EXPECT_TRUE(std::filesystem::exists(f.results + "/new.new.png"));
    EXPECT_TRUE(std::filesystem::exists(f.results + "/broken.new.png"));
}

TEST(ReferenceCheck, UpdateReplacesTheReferencesWithTheShots) {
    CheckFolders f;
    f.Shot("a.png", Pattern(3, 3));
    // The old reference has another size than the shot, so the comparison after the update can
    // only be empty if the file was really replaced.
    f.Reference("a.png", Pattern(4, 4));
    f.Reference("stale.png", Pattern(4, 4));
    std::string error;
    ASSERT_TRUE(f.Check().Update(f.shots, {"a.png"}, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(f.references + "/stale.png"));
    EXPECT_TRUE(f.Check().Compare(f.shots, {"a.png"}).empty());
    // A scenario that takes no screenshots keeps no folder.
    ASSERT_TRUE(f.Check().Update(f.shots, {}, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(f.references));
}

// Pictures that cannot catch a fault: one colour only, or the same pixels as an earlier shot of the run, unless
// the scenario's comment says so; and references of two scenarios with the same pixels.
TEST(PictureChecks, OneColourAndRepeatedShotsAreFoundUnlessTheCommentSaysSo) {
    CheckFolders f;
    f.Shot("open.png", Pattern(4, 3));
    f.Shot("again.png", Pattern(4, 3));
    f.Shot("black.png", PngImage(4, 3, Pixel{0, 0, 0, 255}));
    PngImage moved = Pattern(4, 3);
    // Green goes from 107 to 106, a step the reference comparison would tolerate; repeated shots
    // are therefore matched exactly.
    moved.At(3, 2).g ^= 1; // one pixel is a change
    f.Shot("moved.png", moved);
    const std::vector<std::string> shots = {"open.png", "again.png", "black.png", "moved.png"};
    const auto findings = visual::PictureChecks("menu", "# The menu opens.\nframes 3\n").Check(f.shots, shots);
    // again.png is reported against the earlier open.png, not the other way round, and the
    // findings keep the order of the shots.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_NE(findings[0].find("scenario menu: again.png has the same pixels as open.png"), std::string::npos)
        << findings[0];
    EXPECT_NE(findings[1].find("scenario menu: black.png is of one colour only (0, 0, 0)"), std::string::npos)
        << findings[1];
    // Said in the comment: allowed. The words must stand on a line that names the pictures.
    const std::string said = "# again.png is the same as open.png: the key does nothing there.\n"
                             "# black.png is all black while the screen fades.\n";
    EXPECT_TRUE(visual::PictureChecks("menu", said).Check(f.shots, shots).empty());
    // Both findings stay: the comment line has the right words but names no picture, and black.png
    // is named only on a command line, which is not a comment.
    EXPECT_EQ(visual::PictureChecks("menu", "# all black, the same as before\nat 1 screenshot black.png\n")
                  .Check(f.shots, shots)
                  .size(),
              2u);
}

TEST(PictureChecks, ReferencesSharedBetweenScenariosAreFound) {
    TempFolder root;
    // Creates the scenario's folder on demand, so a relative path is enough to add a reference.
    const auto put = [&](const std::string& relative, const PngImage& image) {
        std::filesystem::create_directories(std::filesystem::path(root.Path() + "/" + relative).parent_path());
        ASSERT_TRUE(image.Save(root.Path() + "/" + relative, nullptr));
    };
    put("loading/world.png", Pattern(5, 4));
    put("loading/world-again.png", Pattern(5, 4)); // within one scenario: the scenario's own check
    put("menu/closed.png", Pattern(5, 4));
    // Has as many pixels as the others, 20, but another shape, and so must not count as the same
    // picture.
    put("menu/open.png", Pattern(4, 5));
    put("pictures/set/world.png", Pattern(5, 4)); // the in-process sets are left out
    const auto findings = visual::PictureChecks::SharedAcrossScenarios(root.Path());
    // Three pictures outside the left-out set are equal, yet one finding is expected: the pair
    // within loading does not count, and menu/closed.png is reported once rather than once for
    // each match.
    ASSERT_EQ(findings.size(), 1u);
    // The search text stops after "loading/" because either of the two equal pictures there may be
    // the one named.
    EXPECT_NE(findings[0].find("menu/closed.png has the same pixels as loading/"), std::string::npos) << findings[0];
}

} // namespace
