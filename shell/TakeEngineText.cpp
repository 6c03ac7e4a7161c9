/*
 * Takes a string handle out of a message, copies its text and releases the handle.
 */
#include "shell/TakeEngineText.h"

#include "shell/EngineInterfaces.h"

std::string TakeEngineText(engine::MessageReader& reader) {
    const engine::HSTRING handle = reader.TakeEngineString();
    if (!handle) return std::string();
    std::string text;
    if (g_pLTClient) {
        const char* chars = g_pLTClient->EngineStringText(handle);
        // The copy comes before the release, after which the characters may be gone.
        if (chars) text = chars;
        g_pLTClient->ReleaseEngineString(handle);
    } else if (g_pLTServer) {
        g_pLTServer->ReleaseEngineString(handle);
    }
    return text;
}
