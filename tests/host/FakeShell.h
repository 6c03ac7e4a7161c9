// A client shell for host tests: records what the host calls and lets a test act inside callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/NullClientShell.h"
#include "engine/InterfaceManager.h"

namespace hosttest {

// Stands in for a client shell by turning the host's callbacks into text entries in one list, so a
// test can check what was called and in what order. Frame, command and message callbacks then run
// an optional test hook. The entry is added before the hook runs, so anything the hook triggers is
// listed after its cause.
class FakeShell : public testsupport::NullClientShell {
public:
    const char* GetClassName() override { return "FakeShell"; }
    void OnFrame() override {
        calls.push_back("OnFrame");
        if (onFrame) onFrame();
    }
    engine::LTRESULT OnEngineInitialized(engine::RenderMode*, std::uint32_t) override {
        calls.push_back("OnEngineInitialized");
        return 0;
    }
    void OnEngineShutdown() override { calls.push_back("OnEngineShutdown"); }
    // std::to_string prints six decimals, so 0.5 is recorded as "Progress 0.500000"; expected
    // strings must match that.
    void OnLoadingProgress(float progress) override { calls.push_back("Progress " + std::to_string(progress)); }
    void OnEnterWorld() override { calls.push_back("EnterWorld"); }
    void OnExitWorld() override { calls.push_back("ExitWorld"); }
    engine::LTRESULT OnKeyReleased(std::uint32_t key) override {
        calls.push_back("KeyUp " + std::to_string(key));
        return 0;
    }
    engine::LTRESULT OnKeyPressed(std::uint32_t key, std::uint32_t) override {
        calls.push_back("KeyDown " + std::to_string(key));
        return 0;
    }
    void OnCommandStart(std::uint32_t command) override {
        calls.push_back("Command " + std::to_string(command));
        if (onCommand) onCommand(command);
    }
    engine::LTRESULT OnEngineEvent(std::uint32_t event, std::uint32_t* outValue) override {
        if (event == engine::kEventQuitQuery) {
            calls.push_back("QuitQuery");
            // The answer goes out both through outValue, when given, and as the return value.
            // Other events return 0, unrecorded, with outValue untouched.
            if (outValue) *outValue = holdQuit ? 1 : 0;
            return holdQuit ? 1 : 0;
        }
        return 0;
    }
    void OnEngineMessage(engine::MessageReader* message) override {
        // The reads consume the message in order, class before id, so onMessage receives the
        // reader already past these 64 bits.
        const std::uint32_t cls = message->TakeBits(32);
        const std::uint32_t id = message->TakeBits(32);
        received.push_back(id);
        calls.push_back("Message " + std::to_string(cls) + " " + std::to_string(id));
        if (onMessage) onMessage(id, message);
    }

    std::vector<std::string> calls;
    std::vector<std::uint32_t> received;
    std::function<void()> onFrame;
    std::function<void(std::uint32_t)> onCommand;
    bool holdQuit = false; // the quit query's answer: hold the quit back to ask first
    std::function<void(std::uint32_t, engine::MessageReader*)> onMessage;

    // Attach function for EngineHost::AttachInProcess.
    static FakeShell* current;
    // A static function has no instance, so current must point at the test's shell before this
    // runs.
    static void Attach(engine::InterfaceManager* master) {
        master->AddImplementation(current, "IClientShell.Default", 4);
    }
};

} // namespace hosttest
