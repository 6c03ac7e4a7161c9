#include "scene/TargetRequest.h"

#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kEngineClassTarget = 8;
}

engine::LTRESULT SendTargetRequest(engine::HOBJECT object, std::uint32_t mode) {
    engine::MessageWriter* writer = NewEngineMessage(kEngineClassTarget);
    if (!writer) return engine::LT_ERROR;
    writer->PutObject(object);
    writer->PutBits(mode, 32);
    return SendToServer(writer, 1);
}

std::uint64_t FindNextAttackTarget() {
    return 0; // no candidate: the world object lists hold no attack targets to search
}
