// The client shell object the engine drives.
#pragma once

#include <cstdint>

#include "engine/IClientShell.h"

// The object handed to the engine as its IClientShell. Callbacks with nothing to do are given
// empty bodies here, and the rest are defined in the source file. The number in names such as
// Unused10 is the place of the method in this list, with GetClassName as 1, which helps when
// matching a slot to its method.
class CZorClientShell : public engine::IClientShell {
public:
    // Replaces whatever g_pZorClientShell held, so the shell constructed last is the one that
    // others find.
    CZorClientShell();
    ~CZorClientShell() override;

    // Virtual entry for the engine; it forwards to the plain method below, so both give the same
    // literal, which lives as long as the module.
    const char* GetClassName() override { return GetShellName(); }
    const char* GetShellName() const { return "CZorClientShell"; }

    void Unused02() override {}
    void UpdateSpecialFXVisibility() override;
    void OnFrame() override;
    // Returns 0, as do the other callbacks with a result, apart from OnEngineInitialized.
    engine::LTRESULT ReservedSlot05(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    engine::LTRESULT OnEngineInitialized(engine::RenderMode* mode, std::uint32_t unused) override;
    void OnEngineShutdown() override;
    engine::LTRESULT OnEngineEvent(std::uint32_t event, std::uint32_t* outValue) override;
    engine::LTRESULT ReservedSlot09() override { return 0; }
    void Unused10(std::uint32_t) override {}
    engine::LTRESULT ReservedSlot11() override { return 0; }
    void Unused12() override {}
    void Unused13() override {}
    void OnLoadingProgress(float progress) override;
    void Unused15(std::uint32_t) override {}
    engine::LTRESULT OnKeyReleased(std::uint32_t key) override;
    engine::LTRESULT OnKeyPressed(std::uint32_t key, std::uint32_t repeatCount) override;
    void Unused18(std::uint32_t) override {}
    void OnCommandStart(std::uint32_t command) override;
    void OnModelKeyNotify(engine::HOBJECT object, const char* key) override;
    void OnEnterWorld() override;
    void OnExitWorld() override;
    void OnEngineMessage(engine::MessageReader* message) override;
    void Unused24(std::uint32_t) override {}
    engine::LTRESULT OnObjectNotify(engine::HOBJECT object, std::uint32_t, std::uint32_t) override;
    void OnSpecialEffectMessage(engine::HOBJECT object, engine::MessageReader* message) override;
    void OnObjectRemoved(engine::HOBJECT object) override;
    // The parameters are unnamed because they are ignored, but their number and types must match
    // the base method for the override to compile.
    void Unused28(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void Unused29(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void OnEffectShaderParams(engine::EffectShader* shader, std::uint32_t unused, engine::HOBJECT object,
                              engine::EffectRenderContext* context) override;
    void SeedRandom() override;
};

// The module-wide shell pointer, set by the constructor.
extern CZorClientShell* g_pZorClientShell;
