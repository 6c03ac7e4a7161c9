// The screenshots of one scenario run against the scenario's reference images (one PNG per screenshot, named
// as the screenshot). A difference writes, into the result folder, the new image (<name>.new.png) and the
// difference image (<name>.diff.png: see ImageDiff), and the finding names both and the count of changed
// pixels. A screenshot without a reference, a damaged reference and a reference the run no longer takes are
// findings too, each naming the command that re-makes the references.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace visual {

struct VisualFinding {
    std::string shot;    // the screenshot's file name
    std::string message; // what differs, the files written, what to do
    std::size_t changed = 0;
    std::string newImage;  // the run's image, when written
    std::string diffImage; // the difference image, when written
};

class ReferenceCheck {
public:
    // Per channel, out of 255: room for rounding, not for a changed colour.
    static constexpr int kTolerance = 2;

    ReferenceCheck(std::string scenario, std::string referenceFolder, std::string resultFolder,
                   int tolerance = kTolerance);

    // Compares the named PNG files of shotFolder with the references. The result folder is emptied first.
    std::vector<VisualFinding> Compare(const std::string& shotFolder, const std::vector<std::string>& shots) const;
    // Replaces the reference folder's images with the named PNG files of shotFolder (none: the folder goes).
    bool Update(const std::string& shotFolder, const std::vector<std::string>& shots, std::string* error) const;

    // The command that re-renders this scenario's references.
    std::string UpdateCommand() const;

private:
    std::string scenario_;
    std::string referenceFolder_;
    std::string resultFolder_;
    int tolerance_;
};

} // namespace visual
