/*
 * Answers the engine's callbacks, largely by doing nothing. Start, shutdown and entering or
 * leaving the world each print a debug line, and only the start callback returns a result that is
 * not fixed. The constructor publishes the object through g_pZorClientShell and the destructor
 * withdraws it.
 */
#include "shell/CZorClientShell.h"

#include "platform/CrtRandom.h"
#include "shell/EngineInterfaces.h"

CZorClientShell* g_pZorClientShell = nullptr;

namespace {

void Say(const char* text)
{
    // Without a client interface the text is dropped, so the callbacks that use Say can run before
    // one exists.
    if (g_pLTClient)
        g_pLTClient->DebugPrint(text);
}

}  // namespace

CZorClientShell::CZorClientShell()
{
    g_pZorClientShell = this;
}

CZorClientShell::~CZorClientShell()
{
    // Cleared only while it still points here: if a second shell was constructed meanwhile,
    // destroying the first must not wipe the pointer to the second.
    if (g_pZorClientShell == this)
        g_pZorClientShell = nullptr;
}

void CZorClientShell::UpdateSpecialFXVisibility() {}

void CZorClientShell::OnFrame() {}

engine::LTRESULT CZorClientShell::OnEngineInitialized(engine::RenderMode* mode, std::uint32_t unused)
{
    Say("OnEngineInitialized");
    // The outcome of the interface check goes back to the engine as this callback's own result.
    return shell::CheckEngineInterfaces();
}

void CZorClientShell::OnEngineShutdown()
{
    Say("OnEngineShutdown");
}

engine::LTRESULT CZorClientShell::OnEngineEvent(std::uint32_t event, std::uint32_t* outValue)
{
    if (event == engine::kEventRenderInit && g_pLTClient)
        g_pLTClient->ConsolePrint("OnRenderInit\n");
    // The answer to a quit query goes through outValue, which may be null; the return value is 0
    // for every event.
    if (event == engine::kEventQuitQuery && outValue)
        *outValue = 0;
    return 0;
}

void CZorClientShell::OnLoadingProgress(float progress) {}

engine::LTRESULT CZorClientShell::OnKeyReleased(std::uint32_t key)
{
    return 0;
}

engine::LTRESULT CZorClientShell::OnKeyPressed(std::uint32_t key, std::uint32_t repeatCount)
{
    return 0;
}

void CZorClientShell::OnCommandStart(std::uint32_t command) {}

void CZorClientShell::OnModelKeyNotify(engine::HOBJECT object, const char* key) {}

void CZorClientShell::OnEnterWorld()
{
    Say("OnEnterWorld()");
}

void CZorClientShell::OnExitWorld()
{
    Say("OnExitWorld()");
}

void CZorClientShell::OnEngineMessage(engine::MessageReader* message) {}

engine::LTRESULT CZorClientShell::OnObjectNotify(engine::HOBJECT object, std::uint32_t, std::uint32_t)
{
    return 0;
}

void CZorClientShell::OnSpecialEffectMessage(engine::HOBJECT object, engine::MessageReader* message) {}

void CZorClientShell::OnObjectRemoved(engine::HOBJECT object) {}

void CZorClientShell::OnEffectShaderParams(engine::EffectShader* shader, std::uint32_t unused, engine::HOBJECT object,
                                           engine::EffectRenderContext* context)
{
}

void CZorClientShell::SeedRandom()
{
    // A fixed seed, so each call starts the generator from the same point.
    platform::CrtSrand(123);
}
