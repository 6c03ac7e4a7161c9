// The shell in the host on a stepped clock, with helpers for the dialog tests: scripted steps run in the
// frames to come (nested frames of a modal box included), game messages from the scripted server, keys,
// and the messages the client sent.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/ShellFixture.h"
#include "host/Scenario.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"

namespace shelltest {

class DialogFixture : public ShellFixture {
protected:
    // Starts the shell; `startup` console lines run before it starts ("connect_to_server 0": offline,
    // straight into the world).
    void StartWith(const std::vector<std::string>& startup) {
        Attach();
        for (const std::string& line : startup) engine_->Console().Execute(line);
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
    }
    void StartInWorld() {
        StartWith({"connect_to_server 0"});
        Frames(2);
        ASSERT_NE(CHUDInput_Instance().GetActiveScreen(), nullptr);
    }

    // Runs the steps at the frames counted from now (1 is the next frame pass, nested or not). A modal
    // run the steps do not end is stopped by a quit request 30 frames after the last step.
    void Script(std::map<std::uint64_t, std::function<void()>> steps) {
        const std::uint64_t start = engine_->FrameCount();
        const std::uint64_t last = steps.empty() ? 0 : steps.rbegin()->first;
        host::EngineHost* engine = engine_.get();
        engine_->SetFrameHook([start, last, steps, engine](std::uint64_t frame) {
            auto it = steps.find(frame - start);
            if (it != steps.end()) it->second();
            if (frame - start == last + 30) engine->RequestQuit("the test's steps ran out");
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // A game message from the server, delivered at the next frame pass: "game" fields as in scenarios.
    void Game(std::uint32_t id, std::vector<std::string> fields = {}) {
        host::Scenario::Action action;
        action.verb = "game";
        action.words.push_back(std::to_string(id));
        for (std::string& f : fields) action.words.push_back(std::move(f));
        ASSERT_TRUE(host::Scenario::Run(*engine_, action));
    }
    void Press(std::uint32_t key) {
        engine_->KeyDown(key);
        engine_->KeyUp(key);
    }
    // Game message ids the client sent to the server (class 6) from the index on.
    std::vector<std::uint32_t> SentIds(std::size_t from = 0) const {
        std::vector<std::uint32_t> ids;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6) ids.push_back(sent[i].gameId);
        return ids;
    }
    std::size_t SentSize() const { return engine_->Sent().size(); }
    CHUDDesktop* Active() const { return CHUDInput_Instance().GetActiveScreen(); }
};

} // namespace shelltest
