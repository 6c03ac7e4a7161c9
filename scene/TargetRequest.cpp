#include "scene/TargetRequest.h"

#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kEngineClassTarget = 8;
}

engine::LTRESULT SendTargetRequest(engine::HOBJECT object, std::uint32_t mode) {
    MessageWriterHolder message = NewEngineMessage(kEngineClassTarget);
    if (!message) return engine::LT_ERROR;
    message->PutObject(object);
    message->PutBits(mode, 32);
    return SendToServer(message, 1);
}

std::uint64_t FindNextAttackTarget() {
    return 0; // no candidate: the world object lists hold no attack targets to search
}
