// Every screenshot a sample scenario takes is checked by expectations at its own frame: a picture whose frame
// has none could show a fault and still be made a reference. "expect log" and "expect nolog" say nothing of
// what is drawn and do not count; a screenshot taken in reply to a sent message ("on ID") has no frame an
// expectation could name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/Scenario.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenarioFolder = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "scenarios";

bool ChecksThePicture(const host::Scenario::Action& action) {
    return action.verb == "expect" && !action.words.empty() && action.words[0] != "log" && action.words[0] != "nolog";
}

// The screenshots of a parsed scenario that no expectation of their frame checks, each as "line N: NAME".
std::vector<std::string> UncheckedScreenshots(const host::Scenario& scenario) {
    std::set<std::uint64_t> checkedFrames;
    for (const auto& [frame, action] : scenario.FrameActions())
        if (ChecksThePicture(action)) checkedFrames.insert(frame);
    std::vector<std::string> unchecked;
    auto name = [](const host::Scenario::Action& action) { return action.words.empty() ? "" : action.words[0]; };
    for (const auto& [frame, action] : scenario.FrameActions())
        if (action.verb == "screenshot" && !checkedFrames.count(frame))
            unchecked.push_back("line " + std::to_string(action.line) + ": " + name(action) + " at frame " +
                                std::to_string(frame) + " has no expectation at its frame");
    for (const auto& [id, action] : scenario.ReplyActions())
        if (action.verb == "screenshot")
            unchecked.push_back("line " + std::to_string(action.line) + ": " + name(action) + " in reply to " +
                                std::to_string(id) + " cannot be checked by an expectation (take it at a frame)");
    return unchecked;
}

TEST(ScreenshotExpectations, FindTheScreenshotsNoExpectationOfTheirFrameChecks) {
    const struct {
        const char* text;
        std::vector<std::string> unchecked;
    } cases[] = {
        {"at 3 expect shown DlgLogin\nat 3 screenshot a.png\n", {}},
        // The expectation may stand after the screenshot in the file: the frame counts, not the order.
        {"at 3 screenshot a.png\nat 3 expect text DlgLogin.1 x\n", {}},
        {"at 3 expect shown DlgLogin\nat 4 screenshot b.png\n", {"line 2: b.png at frame 4 has no expectation at its frame"}},
        {"at 5 expect log \"Error x\"\nat 5 expect nolog y\nat 5 screenshot c.png\n",
         {"line 3: c.png at frame 5 has no expectation at its frame"}},
        {"at 2 expect shown DlgLogin\nat 2 screenshot a.png\nat 6 screenshot d.png\n",
         {"line 3: d.png at frame 6 has no expectation at its frame"}},
        {"on 8 screenshot e.png\n", {"line 1: e.png in reply to 8 cannot be checked by an expectation (take it at a frame)"}},
    };
    for (const auto& c : cases) {
        host::Scenario scenario;
        ASSERT_TRUE(scenario.Parse(c.text)) << c.text;
        EXPECT_EQ(UncheckedScreenshots(scenario), c.unchecked) << c.text;
    }
}

TEST(ScreenshotExpectations, EverySampleScreenshotIsCheckedAtItsFrame) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(kScenarioFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") files.push_back(it->path());
    ASSERT_FALSE(ec) << ec.message();
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        host::Scenario scenario;
        ASSERT_TRUE(scenario.Load(file.string())) << file;
        for (const std::string& finding : UncheckedScreenshots(scenario))
            ADD_FAILURE() << file.filename().string() << " " << finding;
    }
}

} // namespace
