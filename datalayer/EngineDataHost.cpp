/*
 * Serves the data layer's file reads and message sends through the engine interfaces, turning
 * engine result codes into a plain bool or null.
 */
#include "datalayer/EngineDataHost.h"

#include "datalayer/DataLog.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"

namespace datalayer {

namespace {
// 67,108,864 bytes, checked before the buffer is allocated, so a bogus length cannot demand a huge
// one.
constexpr std::uint32_t kMaxDataFileBytes = 64u << 20;
}

// A file that does not open fails silently with out untouched; one that opens but cannot be read
// is also logged.
bool EngineDataHost::ReadDataFile(const std::string& name, std::string& out) {
    engine::ILTStream* stream = nullptr;
    if (!client_ || client_->OpenResourceFile(name.c_str(), &stream) != engine::LT_OK || !stream) return false;
    std::uint32_t length = 0;
    bool ok = stream->GetLen(&length) == engine::LT_OK && length <= kMaxDataFileBytes;
    if (ok) {
        out.assign(length, '\0');
        // An empty file succeeds without a read.
        ok = length == 0 || stream->Read(&out[0], length) == engine::LT_OK;
    }
    stream->Release();
    if (!ok) DataLog::Write(name + ": unreadable");
    return ok;
}

engine::MessageWriter* EngineDataHost::NewMessageWriter() {
    engine::MessageWriter* writer = nullptr;
    // Looked up afresh on each call, because the common interface may be set after this host is
    // made.
    if (!common_ || !*common_ || (*common_)->NewMessageWriter(&writer) != engine::LT_OK) return nullptr;
    return writer;
}

bool EngineDataHost::SendToServer(engine::MessageWriter* message) {
    if (!client_ || !message) return false;
    engine::MessageReader* reader = message->ToReader();
    if (!reader) return false;
    const bool ok = client_->SendMessageToServer(reader, 0) == engine::LT_OK;
    // Drops only the reader obtained here; the caller's writer reference stays.
    reader->Release();
    return ok;
}

} // namespace datalayer
