// A scenario whose run does not show what it says fails by its expectations, before any picture is compared:
// the chat scenario with the item tips' layout gone, and with the click on the item link moved off the link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "visual/ScenarioRun.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(ScenarioExpectationRun, TheChatScenarioFailsByItsExpectationWhenTheTipsDoNotOpen) {
    const struct {
        const char* fault;
        const char* expected; // part of the failure
    } cases[] = {
        {"tips layout gone", "chat.txt line"},
        {"click off the link", "expected DlgChatItemTips shown, found hidden"},
    };
    for (const auto& c : cases) {
        visual::ScenarioRun run;
        const std::string scenario = ReadFile(run.ClientFolder() + "/scenarios/chat.txt");
        ASSERT_NE(scenario.find("mouse down left 180 473"), std::string::npos);
        if (std::string(c.fault) == "tips layout gone") {
            std::error_code ec;
            ASSERT_TRUE(std::filesystem::remove(run.ClientFolder() + "/HUD/DlgChatItemTips.xml", ec)) << ec.message();
        } else {
            std::string moved = Replaced(scenario, "left 180 473", "left 180 420");
            run.WriteClientFile("scenarios/chat.txt", moved);
        }
        std::string error;
        EXPECT_FALSE(run.Run("chat.txt", &error)) << c.fault;
        EXPECT_NE(error.find("does not show what the scenario says"), std::string::npos) << c.fault << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.fault << ": " << error;
        if (std::string(c.fault) == "tips layout gone") {
            EXPECT_NE(error.find("DlgChatItemTips"), std::string::npos) << error;
        }
    }
}

} // namespace
