/*
 * Takes the tick count at construction and prints the difference when the step ends.
 */
#include "shell/ScopeTimer.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

ScopeTimer::ScopeTimer(const char* name) : start_(platform::GetTickCountMs()), name_(name ? name : "") {}

ScopeTimer::~ScopeTimer() {
    End();
}

void ScopeTimer::End() {
    if (ended_) return;
    // Set before the engine test, so an explicit End also silences the destructor's call when
    // nothing was printed.
    ended_ = true;
    if (!g_pLTClient) return;
    const int elapsed = int(platform::GetTickCountMs() - start_);
    g_pLTClient->DebugPrint(platform::FormatNarrow("%s done in (%d) milliseconds.", name_.c_str(), elapsed).c_str());
    g_pLTClient->DebugPrint("--------------------------------------------------------------");
}
