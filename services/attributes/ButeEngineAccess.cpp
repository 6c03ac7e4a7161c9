/*
 * Holds the one engine access the attribute managers share, without owning it, and passes debug
 * text on when the console level allows it.
 */
#include "services/attributes/ButeEngineAccess.h"

namespace {
ButeEngineAccess* g_access = nullptr;
}

ButeEngineAccess* GetButeEngineAccess() {
    return g_access;
}
void SetButeEngineAccess(ButeEngineAccess* access) {
    g_access = access;
}

void ButeMgrDebugLog(const char* text) {
    ButeEngineAccess* access = g_access;
    if (!access || !text) return;
    float level = 0.0f;
    if (access->GetConsoleValue("DebugLevel", level) && level >= 5.0f) access->DebugPrint(text);
}
