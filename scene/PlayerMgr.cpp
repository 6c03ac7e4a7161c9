#include "scene/PlayerMgr.h"

#include "scene/ActionRules.h"
#include "shell/ShellMessages.h"
#include "shell/PromptService.h"

#include "shell/EngineInterfaces.h"

void PlayerMgr::GetPosition(engine::LTVector& out) const {
    out = engine::LTVector{};
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->QueryObjectPosition(object_, &out);
}

void PlayerMgr::MoveTo(const engine::LTVector& position) {
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->MoveObjectTo(object_, position, 1);
}

PlayerMgr& PlayerMgr_Instance() {
    static PlayerMgr manager;
    return manager;
}

void PlayerMgr::SetPlayerObject(engine::HOBJECT object) {
    object_ = object;
    if (object != engine::kNullObject) {
        pendingText_ = false;
        LeaveRule(1036);
    }
}

void PlayerMgr::UpdateFlightText() {
    pendingText_ = false;
}

void PlayerMgr::UpdateArrows() {}

void PlayerMgr::Reset() {
    object_ = engine::kNullObject;
    pendingText_ = false;
}

engine::LTRESULT PlayerMgr::SetPlayerVisible(int visible) {
    const int flag = visible ? 1 : 0;
    if (flag == visible_) return 0;
    visible_ = flag;
    engine::MessageWriter* writer = nullptr;
    if (!g_pLTCommon || !g_pLTClient || g_pLTCommon->NewMessageWriter(&writer) != engine::LT_OK || !writer) return 0;
    writer->PutBits(18, 32);
    writer->PutBits(std::uint32_t(flag), 32);
    engine::MessageReader* reader = writer->ToReader();
    const engine::LTRESULT result = reader ? g_pLTClient->SendMessageToServer(reader, 1) : engine::LT_ERROR;
    if (reader) reader->Release();
    writer->Release();
    return result;
}

engine::LTRESULT PlayerMgr::SendMoveRequest(std::uint32_t mode, const engine::LTVector& point) {
    engine::MessageWriter* writer = NewEngineMessage(100);
    if (!writer) return engine::LT_ERROR;
    writer->PutBits(mode, 32);
    const float xyz[3] = {point.x, point.y, point.z};
    writer->PutData(xyz, 96);
    return SendToServer(writer, 0);
}

void PlayerMgr::StopFollow() {
    PromptService_Instance().ShowErrorMessage(16703);
    if (engine::MessageWriter* writer = NewGameMessage(6, 75)) // INLMSG_PLAYER_FOLLOWSTOP
        SendToServer(writer, 0);
    followTarget_ = 0;
}
