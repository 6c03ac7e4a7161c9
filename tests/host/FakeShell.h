// A client shell for host tests: records what the host calls and lets a test act inside callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/IClientShell.h"
#include "engine/InterfaceManager.h"

namespace hosttest {

class FakeShell : public engine::IClientShell {
public:
    const char* GetClassName() override { return "FakeShell"; }
    void Unused02() override {}
    void UpdateSpecialFXVisibility() override {}
    void OnFrame() override
    {
        calls.push_back("OnFrame");
        if (onFrame)
            onFrame();
    }
    engine::LTRESULT ReservedSlot05(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    engine::LTRESULT OnEngineInitialized(engine::RenderMode*, std::uint32_t) override
    {
        calls.push_back("OnEngineInitialized");
        return 0;
    }
    void OnEngineShutdown() override { calls.push_back("OnEngineShutdown"); }
    engine::LTRESULT OnEngineEvent(std::uint32_t, std::uint32_t*) override { return 0; }
    engine::LTRESULT ReservedSlot09() override { return 0; }
    void Unused10(std::uint32_t) override {}
    engine::LTRESULT ReservedSlot11() override { return 0; }
    void Unused12() override {}
    void Unused13() override {}
    void OnLoadingProgress(float) override {}
    void Unused15(std::uint32_t) override {}
    engine::LTRESULT OnKeyReleased(std::uint32_t key) override
    {
        calls.push_back("KeyUp " + std::to_string(key));
        return 0;
    }
    engine::LTRESULT OnKeyPressed(std::uint32_t key, std::uint32_t) override
    {
        calls.push_back("KeyDown " + std::to_string(key));
        return 0;
    }
    void Unused18(std::uint32_t) override {}
    void OnCommandStart(std::uint32_t) override {}
    void OnModelKeyNotify(engine::HOBJECT, const char*) override {}
    void OnEnterWorld() override {}
    void OnExitWorld() override {}
    void OnEngineMessage(engine::MessageReader* message) override
    {
        const std::uint32_t cls = message->TakeBits(32);
        const std::uint32_t id = message->TakeBits(32);
        received.push_back(id);
        calls.push_back("Message " + std::to_string(cls) + " " + std::to_string(id));
        if (onMessage)
            onMessage(id, message);
    }
    void Unused24(std::uint32_t) override {}
    engine::LTRESULT OnObjectNotify(engine::HOBJECT, std::uint32_t, std::uint32_t) override { return 0; }
    void OnSpecialEffectMessage(engine::HOBJECT, engine::MessageReader*) override {}
    void OnObjectRemoved(engine::HOBJECT) override {}
    void Unused28(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void Unused29(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void OnEffectShaderParams(engine::EffectShader*, std::uint32_t, engine::HOBJECT, engine::EffectRenderContext*) override {}
    void SeedRandom() override {}

    std::vector<std::string> calls;
    std::vector<std::uint32_t> received;
    std::function<void()> onFrame;
    std::function<void(std::uint32_t, engine::MessageReader*)> onMessage;

    // Attach function for EngineHost::AttachInProcess.
    static FakeShell* current;
    static void Attach(engine::InterfaceManager* master)
    {
        master->AddImplementation(current, "IClientShell.Default", 4);
    }
};

}  // namespace hosttest
