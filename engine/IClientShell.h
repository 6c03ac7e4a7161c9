// The client shell the engine drives: 32 operations in the engine's table order. The first is the
// shell's name (IBase::GetClassName); the Unused ones do nothing; the last is the destructor.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

namespace engine {

// Forward declarations are enough here because both types appear only as pointers in
// OnEffectShaderParams.
class EffectShader;
class EffectRenderContext;

// Engine events of OnEngineEvent.
enum EngineEvent : std::uint32_t {
    // The numbers are spelled out because OnEngineEvent receives a plain 32-bit value; renumbering
    // one changes which event a shell reacts to.
    kEventRenderInit = 3,
    kEventRenderTerm = 4,
    kEventRenderReady = 5,
    kEventDeactivated = 6,
    kEventActivated = 7,
    kEventQuitQuery = 8,
};

// Declaration order is the calling contract: inserting, removing or moving an operation shifts
// every later table slot. Numbers in the placeholder names count from GetClassName as 1, so
// Unused10 is the tenth. Placeholders are pure virtual too, so a concrete shell must define them.
// Delete a shell through this type, not through IBase, whose destructor is protected and not
// virtual.
class IClientShell : public IBase {
public:
    // 1: GetClassName (the shell name), inherited.
    virtual void Unused02() = 0;
    virtual void UpdateSpecialFXVisibility() = 0;
    // Can be entered again before it returns: ILTClient::IsQuitRequested runs a whole engine
    // frame, this call and message delivery included.
    virtual void OnFrame() = 0;
    virtual LTRESULT ReservedSlot05(std::uint32_t a, std::uint32_t b, std::uint32_t c) = 0;
    virtual LTRESULT OnEngineInitialized(RenderMode* mode, std::uint32_t unused) = 0;
    virtual void OnEngineShutdown() = 0;
    // event is not typed as EngineEvent, so an implementation must tolerate values outside that
    // enum.
    virtual LTRESULT OnEngineEvent(std::uint32_t event, std::uint32_t* outValue) = 0;
    virtual LTRESULT ReservedSlot09() = 0;
    virtual void Unused10(std::uint32_t a) = 0;
    virtual LTRESULT ReservedSlot11() = 0;
    virtual void Unused12() = 0;
    virtual void Unused13() = 0;
    virtual void OnLoadingProgress(float progress) = 0;
    virtual void Unused15(std::uint32_t a) = 0;
    virtual LTRESULT OnKeyReleased(std::uint32_t key) = 0;
    virtual LTRESULT OnKeyPressed(std::uint32_t key, std::uint32_t repeatCount) = 0;
    virtual void Unused18(std::uint32_t a) = 0;
    virtual void OnCommandStart(std::uint32_t command) = 0;
    virtual void OnModelKeyNotify(HOBJECT object, const char* key) = 0;
    virtual void OnEnterWorld() = 0;
    virtual void OnExitWorld() = 0;
    virtual void OnEngineMessage(MessageReader* message) = 0;
    virtual void Unused24(std::uint32_t a) = 0;
    virtual LTRESULT OnObjectNotify(HOBJECT object, std::uint32_t a, std::uint32_t b) = 0;
    virtual void OnSpecialEffectMessage(HOBJECT object, MessageReader* message) = 0;
    virtual void OnObjectRemoved(HOBJECT object) = 0;
    virtual void Unused28(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t e) = 0;
    virtual void Unused29(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t e) = 0;
    // Test the result of context->GetMatrix before using the matrix, since a context may lack the
    // requested kind. Neither pointer can be deleted here, as both destructors are protected.
    virtual void OnEffectShaderParams(EffectShader* shader, std::uint32_t unused, HOBJECT object,
                                      EffectRenderContext* context) = 0;
    virtual void SeedRandom() = 0;
    // 32: the destructor.
    virtual ~IClientShell() = default;
};

} // namespace engine
