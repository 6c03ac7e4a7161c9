/*
 * Opens a resource through the client interface, reads it in one go and returns it as text,
 * releasing the stream on each path after a successful open.
 */
#include "shell/ReadEngineFileToString.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

std::string ReadEngineFileToString(const char* name) {
    if (!g_pLTClient || !name) return std::string();
    engine::ILTStream* stream = nullptr;
    if (g_pLTClient->OpenResourceFile(name, &stream) != engine::LT_OK || !stream) {
        g_pLTClient->DebugPrint(platform::FormatNarrow("Error, Find Not Failed %s", name).c_str());
        return std::string();
    }
    std::uint32_t length = 0;
    stream->GetLen(&length);
    std::vector<char> buffer;
    try {
        // The extra zero byte ends the text, since the result is built from a plain character
        // pointer.
        buffer.assign(std::size_t(length) + 1, '\0');
    } catch (const std::bad_alloc&) {
        stream->Release();
        return std::string();
    }
    // A failed read gives empty text.
    if (length > 0 && stream->Read(buffer.data(), length) != engine::LT_OK) buffer.assign(1, '\0');
    stream->Release();
    return std::string(buffer.data());
}
