/*
 * Passes the attribute managers' file, console and stop requests on to the engine client; without
 * a client they do nothing or give false.
 */
#include "services/attributes/EngineButeAccess.h"

#include <new>
#include <string>

bool EngineButeAccess::ReadResourceFile(const char* name, std::string& data) {
    data.clear();
    if (!client_ || !name) return false;
    engine::ILTStream* stream = nullptr;
    if (client_->OpenResourceFile(name, &stream) != engine::LT_OK || !stream) return false;
    std::uint32_t length = 0;
    bool ok = stream->GetLen(&length) == engine::LT_OK;
    // An empty file is a success with empty data and needs no read.
    if (ok && length > 0) {
        try {
            data.resize(length);
        } catch (const std::bad_alloc&) {
            // The stream is released on this early exit too, as the release further down is not
            // reached.
            stream->Release();
            ButeMgrDebugLog("ERROR CGameButeMgr couldn't allocate data for stream.");
            return false;
        }
        ok = stream->Read(&data[0], length) == engine::LT_OK;
    }
    stream->Release();
    // A failed read may have left partial or zero-filled bytes, which the caller must not get.
    if (!ok) data.clear();
    return ok;
}

void EngineButeAccess::DebugPrint(const char* text) {
    if (client_ && text) client_->DebugPrint(text);
}

bool EngineButeAccess::GetConsoleValue(const char* name, float& value) {
    if (!client_) return false;
    engine::HCONSOLEVAR var = client_->FindConsoleVariable(name);
    // An unknown variable leaves value as the caller set it.
    if (!var) return false;
    value = client_->ConsoleVariableFloat(var);
    return true;
}

void EngineButeAccess::StopEngineWithMessage(const char* text) {
    if (client_) client_->StopEngineWithMessage(text);
}
