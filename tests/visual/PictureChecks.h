// Checks that tell whether a scenario's pictures can catch a fault at all, beside the comparison with the
// references: two screenshots of one run with the same pixels (the step between them showed nothing), a
// screenshot of one colour only (a run that draws nothing), and references of different scenarios with the
// same pixels (each scenario's step shows nothing of its own). The scenario's opening comment may say that
// a picture is meant so: a comment line that names both pictures and says "same as" allows a pair, one that
// names a picture and says "all black" or "one colour" allows that picture.
#pragma once

#include <string>
#include <vector>

namespace visual {

class PictureChecks {
public:
    // The scenario's name and its file's text (only the lines that begin with '#' are read).
    PictureChecks(std::string scenario, const std::string& scenarioText);

    // Findings, each naming the scenario, the pictures and what is wrong, for the named PNG files of folder.
    std::vector<std::string> Check(const std::string& folder, const std::vector<std::string>& shots) const;

    // Findings for the reference files (root/<scenario>/<name>.png) that have the same pixels as a reference
    // of another scenario; the folder "pictures" (the in-process tests' sets) is left out.
    static std::vector<std::string> SharedAcrossScenarios(const std::string& root);

private:
    bool CommentSays(const std::vector<std::string>& names, const std::vector<const char*>& phrases) const;

    std::string scenario_;
    std::vector<std::string> comment_;
};

} // namespace visual
