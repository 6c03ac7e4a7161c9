/*
 * Looks for pictures that could not reveal a broken run, whatever the references say. The
 * constructor keeps the scenario's '#' lines, and Check asks them through CommentSays before it
 * reports a picture of one colour or a pair with equal pixels. Check decodes the shots in the
 * order given and holds each against those loaded before it. SharedAcrossScenarios needs no object
 * and decodes nothing: it walks the reference folders and compares whole files byte by byte.
 */
#include "visual/PictureChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "visual/PngImage.h"

namespace visual {

namespace {

namespace fs = std::filesystem;

std::string Colour(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

} // namespace

PictureChecks::PictureChecks(std::string scenario, const std::string& scenarioText) : scenario_(std::move(scenario)) {
    std::istringstream in(scenarioText);
    std::string line;
    // The '#' must be the first character, so an indented one is not kept; the mark itself is
    // dropped.
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '#') comment_.push_back(line.substr(1));
}

// One single line must hold every name and at least one phrase, so a statement split over two
// lines allows nothing. The search is for plain, case-sensitive substrings in any order: "b.png is
// the same as a.png" allows the pair a.png, b.png.
bool PictureChecks::CommentSays(const std::vector<std::string>& names, const std::vector<const char*>& phrases) const {
    return std::any_of(comment_.begin(), comment_.end(), [&](const std::string& line) {
        return std::all_of(names.begin(), names.end(),
                           [&](const std::string& name) { return line.find(name) != std::string::npos; }) &&
               std::any_of(phrases.begin(), phrases.end(),
                           [&](const char* phrase) { return line.find(phrase) != std::string::npos; });
    });
}

std::vector<std::string> PictureChecks::Check(const std::string& folder, const std::vector<std::string>& shots) const {
    std::vector<std::string> findings;
    std::vector<std::pair<std::string, PngImage>> images;
    for (const std::string& shot : shots) {
        PngImage image;
        std::string error;
        if (!image.Load(folder + "/" + shot, &error)) continue; // the reference comparison reports it
        // IsUniform is true for an image without pixels, so the width is tested first; At(0, 0)
        // below needs a pixel to read.
        if (image.Width() > 0 && image.IsUniform() && !CommentSays({shot}, {"all black", "one colour"}))
            findings.push_back("scenario " + scenario_ + ": " + shot + " is of one colour only " +
                               Colour(image.At(0, 0)) +
                               ": a run that draws nothing would pass; make the scenario show what its comment "
                               "says (or, if that is meant, say \"" + shot + " is all black\" in its comment)");
        // Every earlier shot is compared, not just the previous one: three equal shots a, b, c
        // give the pairs a-b, a-c and b-c, and each needs its own permission.
        for (const auto& [earlier, seen] : images)
            if (seen.SamePixels(image) && !CommentSays({earlier, shot}, {"same as"}))
                findings.push_back("scenario " + scenario_ + ": " + shot + " has the same pixels as " + earlier +
                                   ": the steps between them show nothing; make the scenario show what its comment "
                                   "says (or, if that is meant, say \"" + shot + " is the same as " + earlier +
                                   "\" in its comment)");
        images.emplace_back(shot, std::move(image));
    }
    return findings;
}

std::vector<std::string> PictureChecks::SharedAcrossScenarios(const std::string& root) {
    // The references are all written by one encoder (ReferenceCheck::Update): equal pixels are equal bytes.
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code forms a root that is missing or cannot be opened ends the loop at once
    // and gives no findings.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory() || it->path().filename() == "pictures") continue;
        // A separate code, so that a scenario folder that cannot be listed does not end the walk
        // over root.
        std::error_code inner;
        for (fs::directory_iterator f(it->path(), inner), fend; !inner && f != fend; f.increment(inner))
            if (f->path().extension() == ".png") files.push_back(f->path());
    }
    // Directory order is unspecified; sorting keeps the findings, and which file of a pair is
    // named first, the same from run to run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<fs::path>> byBytes;
    std::vector<std::string> findings;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has failed without reaching its end. It is skipped, or
        // else two such files would both count as empty and equal.
        if (!in.good() && !in.eof()) continue;
        std::vector<fs::path>& same = byBytes[std::move(bytes)];
        // Only a file from another scenario folder counts, and one is enough: if a/1.png, b/1.png
        // and c/1.png are equal, b and c are each reported once, both against a.
        const auto other = std::find_if(same.begin(), same.end(), [&](const fs::path& p) {
            return p.parent_path().filename() != file.parent_path().filename();
        });
        if (other != same.end())
            findings.push_back("the reference " + (file.parent_path().filename() / file.filename()).string() +
                               " has the same pixels as " +
                               (other->parent_path().filename() / other->filename()).string() +
                               ": each scenario's picture should show its own step");
        same.push_back(file);
    }
    return findings;
}

} // namespace visual
