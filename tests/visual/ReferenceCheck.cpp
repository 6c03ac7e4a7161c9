/*
 * Compares a scenario's screenshots with its stored references, or replaces those references by
 * the screenshots. Compare clears the result folder, gives each shot at most one finding, and then
 * reports references that no shot matches by name. Whatever it writes goes to the result folder,
 * while Update is what changes the reference folder. Both name files by the shot's own file name,
 * which ties a screenshot to its reference.
 */
#include "visual/ReferenceCheck.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "visual/ImageDiff.h"
#include "visual/PngImage.h"

namespace visual {

namespace {

namespace fs = std::filesystem;

// "door.png" gives "door", from which Compare builds "door.new.png" and "door.diff.png".
std::string Stem(const std::string& shot) {
    return fs::path(shot).stem().string();
}

std::vector<std::string> PngFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that does not exist gives an empty list, so a scenario without references has no
    // leftover ones to report.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".png") names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Size(const PngImage& image) {
    return std::to_string(image.Width()) + "x" + std::to_string(image.Height());
}

} // namespace

ReferenceCheck::ReferenceCheck(std::string scenario, std::string referenceFolder, std::string resultFolder,
                               int tolerance)
    : scenario_(std::move(scenario)),
      referenceFolder_(std::move(referenceFolder)),
      resultFolder_(std::move(resultFolder)),
      tolerance_(tolerance) {}

std::string ReferenceCheck::UpdateCommand() const {
    return "scripts/update-references.sh " + scenario_;
}

std::vector<VisualFinding> ReferenceCheck::Compare(const std::string& shotFolder,
                                                   const std::vector<std::string>& shots) const {
    std::vector<VisualFinding> findings;
    std::error_code ec;
    // Images of an earlier run must not be taken for this one's. The folder is made again only
    // when a check keeps an image.
    fs::remove_all(resultFolder_, ec);
    const std::string remake = "; look at the images, then re-make the references with: " + UpdateCommand();

    for (const std::string& shot : shots) {
        VisualFinding finding;
        finding.shot = shot;
        PngImage actual;
        std::string error;
        if (!actual.Load(shotFolder + "/" + shot, &error)) {
            finding.message = "scenario " + scenario_ + " took " + shot + " but it cannot be read: " + error;
            findings.push_back(finding);
            continue;
        }
        // What the run drew, kept beside the build for a look whenever the check does not pass.
        auto keepNewImage = [&]() {
            fs::create_directories(resultFolder_, ec);
            finding.newImage = resultFolder_ + "/" + Stem(shot) + ".new.png";
            if (!actual.Save(finding.newImage, &error)) finding.newImage = "(not written: " + error + ")";
        };

        const std::string referencePath = referenceFolder_ + "/" + shot;
        PngImage reference;
        // Tested apart from Load, which would also fail on a missing file, because a first
        // reference needs other advice than an unreadable one.
        if (!fs::exists(referencePath, ec)) {
            keepNewImage();
            finding.message = "scenario " + scenario_ + " has no reference for " + shot + " (new image " +
                              finding.newImage + "); make it with: " + UpdateCommand() +
                              " and look at it before committing it";
            findings.push_back(finding);
            continue;
        }
        if (!reference.Load(referencePath, &error)) {
            keepNewImage();
            finding.message = "scenario " + scenario_ + ": the reference of " + shot + " is unusable: " + error +
                              " (new image " + finding.newImage + ")" + remake;
            findings.push_back(finding);
            continue;
        }

        // Equal pixels need no diff, and this is the usual way for a shot to pass.
        if (actual.SamePixels(reference)) continue;
        const ImageDiff diff(reference, actual, tolerance_);
        // The pixels are not all equal here, yet a count of 0 at this tolerance still passes and
        // leaves no files.
        if (diff.Changed() == 0) continue;
        // Comes before the diff image is saved, because it also creates the result folder that
        // both files go to.
        keepNewImage();
        finding.changed = diff.Changed();
        finding.diffImage = resultFolder_ + "/" + Stem(shot) + ".diff.png";
        if (!diff.Marked().Save(finding.diffImage, &error)) finding.diffImage = "(not written: " + error + ")";
        finding.message = "scenario " + scenario_ + ": " + shot + " differs from its reference in " +
                          std::to_string(diff.Changed()) + " pixels (tolerance " + std::to_string(tolerance_) +
                          " per channel";
        if (!diff.SameSize()) finding.message += "; size " + Size(actual) + ", the reference's " + Size(reference);
        finding.message += "; changed area " + diff.ChangedArea() + ")\n  new image:  " + finding.newImage +
                           "\n  difference: " + finding.diffImage + " (changed pixels red on the dimmed reference)" +
                           "\n  reference:  " + referencePath + "\n  if the change is intended" + remake;
        findings.push_back(finding);
    }

    // The opposite direction: with shots {a.png} and references a.png and b.png, b.png is
    // reported. Such a finding has no images, only its name and message.
    for (const std::string& name : PngFiles(referenceFolder_)) {
        if (std::find(shots.begin(), shots.end(), name) != shots.end()) continue;
        VisualFinding finding;
        finding.shot = name;
        finding.message = "scenario " + scenario_ + " no longer takes " + name + " (reference " + referenceFolder_ +
                          "/" + name + "); re-make the references with: " + UpdateCommand();
        findings.push_back(finding);
    }
    return findings;
}

bool ReferenceCheck::Update(const std::string& shotFolder, const std::vector<std::string>& shots,
                            std::string* error) const {
    std::error_code ec;
    fs::remove_all(resultFolder_, ec);
    // Removing the whole folder also drops references of shots the scenario no longer takes. This
    // call overwrites ec, so a result folder that could not be removed does not stop the update; a
    // folder that was never there is no error.
    fs::remove_all(referenceFolder_, ec);
    if (ec) {
        if (error) *error = referenceFolder_ + ": cannot be removed: " + ec.message();
        return false;
    }
    // A scenario without shots ends with no reference folder at all, and that is a success.
    if (shots.empty()) return true;
    fs::create_directories(referenceFolder_, ec);
    for (const std::string& shot : shots) {
        PngImage image;
        // Decoded and saved again instead of copied, so that all references come from the same
        // encoder; SharedAcrossScenarios relies on this when it compares bytes. The first failure
        // ends the update with the old references already gone: if the second of three shots
        // fails, only the first has a reference.
        if (!image.Load(shotFolder + "/" + shot, error) || !image.Save(referenceFolder_ + "/" + shot, error))
            return false;
    }
    return true;
}

} // namespace visual
