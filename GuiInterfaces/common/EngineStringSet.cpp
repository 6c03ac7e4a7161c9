/*
 * Creates engine strings for a message and keeps their handles for release in the destructor, so
 * the set has to outlive the send.
 */
#include "GuiInterfaces/common/EngineStringSet.h"

#include "engine/ILTServer.h"
#include "shell/EngineInterfaces.h"

EngineStringSet::~EngineStringSet() {
    if (!g_pLTServer) return;
    for (engine::HSTRING str : strings_) g_pLTServer->ReleaseEngineString(str);
}

void EngineStringSet::Put(engine::MessageWriter* writer, const std::string& text) {
    if (!writer || !g_pLTServer) return;
    const engine::HSTRING str = g_pLTServer->MakeEngineString(text.c_str());
    writer->PutEngineString(str);
    // A null handle is still written, but needs no release.
    if (str) strings_.push_back(str);
}
