// Every scenario of the sample client runs with the fixed clock; each screenshot it takes must match its
// reference image (tests/visual/reference/<scenario>/<name>.png); a few come out the same on a second run.
// Every fourth scenario's last screen is then swept by the mouse, the wheel and keys in verify mode
// (visual/ScreenSweep.h): no frame of it may change without a change mark.
// With ZOR_UPDATE_REFERENCES=1 (scripts/update-references.sh) the first test writes the references instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/Scenario.h"
#include "visual/ImageDiff.h"
#include "visual/PictureChecks.h"
#include "visual/PngImage.h"
#include "visual/ReferenceCheck.h"
#include "visual/ScenarioRun.h"
#include "visual/ScreenSweep.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(ZOR_SOURCE_DIR) / "sample" / "client" / "scenarios";
const fs::path kReferences = fs::path(ZOR_SOURCE_DIR) / "tests" / "visual" / "reference";
const fs::path kResults = fs::path(ZOR_BINARY_DIR) / "visual";

// The scenario files' names without ".txt", sorted.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(kScenarios, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A test name takes letters, digits and '_' only: "system-menu" runs as Scenarios/ScenarioScreens.*/system_menu.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

bool Updating() {
    const char* value = std::getenv("ZOR_UPDATE_REFERENCES");
    return value && *value && std::string(value) != "0";
}

class ScenarioScreens : public testing::TestWithParam<std::string> {};

// Whether two files hold the same bytes (false when either cannot be read).
bool SameBytes(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    const std::string da((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
    const std::string db((std::istreambuf_iterator<char>(fb)), std::istreambuf_iterator<char>());
    return !fa.bad() && !fb.bad() && da == db;
}

// The fixed clock, the fonts and every seed make a run repeatable to the bit: a difference between two runs
// is a fault in the host or the module, never a matter for the tolerance.
void ExpectTheSame(const std::string& scenario, const visual::ScenarioRun& first, const visual::ScenarioRun& second) {
    ASSERT_EQ(first.Screenshots(), second.Screenshots()) << scenario << ": the second run took other screenshots";
    std::string error;
    for (const std::string& shot : first.Screenshots()) {
        // One encoder wrote both: equal files hold equal pixels, and only files that differ are decoded.
        if (SameBytes(first.OutFolder() + "/" + shot, second.OutFolder() + "/" + shot)) continue;
        visual::PngImage a, b;
        ASSERT_TRUE(a.Load(first.OutFolder() + "/" + shot, &error)) << error;
        ASSERT_TRUE(b.Load(second.OutFolder() + "/" + shot, &error)) << error;
        const visual::ImageDiff diff(a, b, 0);
        EXPECT_EQ(diff.Changed(), 0u) << scenario << ": " << shot << " changed between two runs in " << diff.Changed()
                                      << " pixels, " << diff.ChangedArea();
    }
}

// One test per scenario: its pictures against the references. A run that is not repeatable shows there as a
// picture that differs from its reference; the repeat test below runs a few scenarios twice, bit for bit.
TEST_P(ScenarioScreens, MatchTheirReferences) {
    const std::string scenario = GetParam();
    // The references are made on the stepped clock; the scenario must ask for it, or the host run the
    // README's way (no --fixed-clock) shows other frames.
    host::Scenario parsed;
    ASSERT_TRUE(parsed.Load((kScenarios / (scenario + ".txt")).string()));
    EXPECT_EQ(parsed.ClockNeeded(), host::Scenario::Clock::kFixed) << scenario << ": no \"clock fixed\" line";
    visual::ScenarioRun run;
    // A share of the scenarios has its last screen swept in verify mode after its frames (visual/ScreenSweep.h).
    visual::SweepCounts swept;
    if (!Updating() && visual::SweptScenario(scenario))
        run.SetAfterFrames([&swept](host::EngineHost& engine) { swept = visual::SweepScreen(engine); });
    std::string error;
    ASSERT_TRUE(run.Run(scenario + ".txt", &error)) << error;
    if (visual::SweptScenario(scenario) && !Updating()) {
        EXPECT_GT(swept.controls, 0u) << scenario << ": the sweep found no shown control";
        EXPECT_GT(swept.steps, 0u) << scenario << ": the sweep ran no step";
        RecordProperty("swept_controls", static_cast<int>(swept.controls));
        RecordProperty("swept_steps", static_cast<int>(swept.steps));
    }
    const visual::ReferenceCheck check(scenario, (kReferences / scenario).string(), (kResults / scenario).string());
    // Pictures that could not catch a fault are refused before they become references.
    std::ifstream file(kScenarios / (scenario + ".txt"));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string> weak = visual::PictureChecks(scenario, text).Check(run.OutFolder(), run.Screenshots());
    for (const std::string& finding : weak) ADD_FAILURE() << finding;
    if (Updating()) {
        ASSERT_TRUE(weak.empty()) << scenario << ": no references made";
        ASSERT_TRUE(check.Update(run.OutFolder(), run.Screenshots(), &error)) << error;
        std::cout << "references of " << scenario << ": " << run.Screenshots().size() << " images\n";
        return;
    }
    for (const visual::VisualFinding& finding : check.Compare(run.OutFolder(), run.Screenshots()))
        ADD_FAILURE() << finding.message;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioScreens, testing::ValuesIn(ScenarioNames()), TestName);

// Two runs of a scenario in one process come out the same to the bit: the second starts the module afresh on
// what the first left behind (module globals, caches, the process's heap). The scenarios cover the login
// screens, the world with its effects and head labels, and the chat views with their timers.
TEST(ScenarioRepeat, TwoRunsMatchToTheBit) {
    for (const char* scenario : {"login", "world_effects", "head_labels", "chat"}) {
        SCOPED_TRACE(scenario);
        visual::ScenarioRun first, second;
        std::string error;
        ASSERT_TRUE(first.Run(std::string(scenario) + ".txt", &error)) << error;
        ASSERT_TRUE(second.Run(std::string(scenario) + ".txt", &error)) << error;
        ExpectTheSame(scenario, first, second);
    }
}

// A picture that stands the same in two scenarios shows nothing of either scenario's own step.
TEST(ScenarioReferences, DifferBetweenScenarios) {
    for (const std::string& finding : visual::PictureChecks::SharedAcrossScenarios(kReferences.string()))
        ADD_FAILURE() << finding;
}

} // namespace
