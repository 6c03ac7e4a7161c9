// A scenario run the README's way: the zorhost program with the arguments scripts/run.sh gives it (a scratch
// copy of the sample laid out as run.sh lays it out, no --fixed-clock) must show its references' frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/LocalWebServer.h"
#include "common/TempFolder.h"
#include "visual/ReferenceCheck.h"
#include "window/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// scripts/run.sh's scratch folder: the client, the maps and updater folders beside it, the default profiles.
std::string CopySample(const TempFolder& root) {
    const fs::path sample = fs::path(ZOR_SOURCE_DIR) / "sample";
    const fs::path to(root.Path());
    std::error_code ec;
    fs::copy(sample / "client", to / "client", fs::copy_options::recursive, ec);
    for (const char* folder : {"Maps", "update"})
        if (!ec && fs::exists(sample / folder)) fs::copy(sample / folder, to / folder, fs::copy_options::recursive, ec);
    fs::create_directories(to / "Profiles", ec);
    for (const char* profile : {"DefAccountSetting.xml", "DefUserSetting.xml"})
        if (!ec) fs::copy_file(sample / "Profiles" / profile, to / "Profiles" / profile, ec);
    return ec ? std::string() : (to / "client").string();
}

// The character HUD scenario moves the stepped clock (a buff's time, a durability warning's roll): without
// its clock line the host ran it on the real clock and drew other frames.
TEST(HostCommandLine, RunsAScenarioAsItsReferencesShowIt) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    testweb::SampleWeb();
    const std::string out = root.File("out");
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {std::string(ZOR_BINARY_DIR) + "/bin/zorhost", "--client", client, "--out", out, "--scenario",
         "character-hud.txt"},
        {{"TZ", "UTC0"}}, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    ASSERT_EQ(status, 0) << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    const std::string scenario = "character-hud";
    const visual::ReferenceCheck check(
        scenario, (fs::path(ZOR_SOURCE_DIR) / "tests" / "visual" / "reference" / scenario).string(),
        (fs::path(ZOR_BINARY_DIR) / "visual" / "command-line" / scenario).string());
    for (const visual::VisualFinding& finding : check.Compare(out, {"character-hud.png"}))
        ADD_FAILURE() << finding.message;
}

// A login layout cut in half: the host prints the shell's error lines on standard error and ends the run
// with a non-zero status, though the shell went on.
TEST(HostCommandLine, EndsWithAFailureWhenTheShellReportsABrokenLayout) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    const std::string layout = client + "/HUD/DlgServerList.xml";
    std::string text;
    {
        std::ifstream in(layout, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.resize(text.size() / 2);
    std::ofstream(layout, std::ios::binary | std::ios::trunc) << text;
    testweb::SampleWeb();
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {std::string(ZOR_BINARY_DIR) + "/bin/zorhost", "--client", client, "--out", root.File("out"), "--frames", "2"},
        {}, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 3) << output;
    EXPECT_NE(output.find("Error, Layout DlgServerList.xml line "), std::string::npos) << output;
    EXPECT_NE(output.find("zorhost: the shell reported"), std::string::npos) << output;
}

} // namespace
