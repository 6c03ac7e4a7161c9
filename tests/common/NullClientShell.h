// A client shell whose 32 callbacks do nothing, for tests that play the module's part; derived test
// shells override the callbacks they record or relay.
#pragma once

#include <cstdint>

#include "engine/IClientShell.h"

namespace testsupport {

// Implements the engine's client shell interface with empty bodies, so a test can hand over a
// shell and override only the callbacks it studies. The class holds no state, and no callback
// calls another, so call order makes no difference here. An override in a derived shell must
// repeat the parameter list exactly; marked `override`, a mismatch fails to compile instead of
// leaving the empty version in use.
class NullClientShell : public engine::IClientShell {
public:
    // A string literal, so the pointer outlives the shell; derived shells report this same name
    // unless they override it.
    const char* GetClassName() override { return "NullClientShell"; }
    void Unused02() override {}
    void UpdateSpecialFXVisibility() override {}
    void OnFrame() override {}
    engine::LTRESULT ReservedSlot05(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    engine::LTRESULT OnEngineInitialized(engine::RenderMode*, std::uint32_t) override { return 0; }
    void OnEngineShutdown() override {}
    // Never writes through the pointer, so whatever value the caller put there stays.
    engine::LTRESULT OnEngineEvent(std::uint32_t, std::uint32_t*) override { return 0; }
    engine::LTRESULT ReservedSlot09() override { return 0; }
    void Unused10(std::uint32_t) override {}
    engine::LTRESULT ReservedSlot11() override { return 0; }
    void Unused12() override {}
    void Unused13() override {}
    void OnLoadingProgress(float) override {}
    void Unused15(std::uint32_t) override {}
    engine::LTRESULT OnKeyReleased(std::uint32_t) override { return 0; }
    engine::LTRESULT OnKeyPressed(std::uint32_t, std::uint32_t) override { return 0; }
    void Unused18(std::uint32_t) override {}
    void OnCommandStart(std::uint32_t) override {}
    void OnModelKeyNotify(engine::HOBJECT, const char*) override {}
    void OnEnterWorld() override {}
    void OnExitWorld() override {}
    // Reads nothing from the message, so the reader is left where the caller had it.
    void OnEngineMessage(engine::MessageReader*) override {}
    void Unused24(std::uint32_t) override {}
    engine::LTRESULT OnObjectNotify(engine::HOBJECT, std::uint32_t, std::uint32_t) override { return 0; }
    void OnSpecialEffectMessage(engine::HOBJECT, engine::MessageReader*) override {}
    void OnObjectRemoved(engine::HOBJECT) override {}
    void Unused28(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void Unused29(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void OnEffectShaderParams(engine::EffectShader*, std::uint32_t, engine::HOBJECT,
                              engine::EffectRenderContext*) override {}
    // Seeds nothing, so a seed the test set beforehand survives this call.
    void SeedRandom() override {}
};

} // namespace testsupport
