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
    MessageWriterHolder message = NewEngineMessage(18);
    if (!message || !g_pLTClient) return 0;
    message->PutBits(std::uint32_t(flag), 32);
    return SendToServer(message, 1);
}

engine::LTRESULT PlayerMgr::SendMoveRequest(std::uint32_t mode, const engine::LTVector& point) {
    MessageWriterHolder message = NewEngineMessage(100);
    if (!message) return engine::LT_ERROR;
    message->PutBits(mode, 32);
    const float xyz[3] = {point.x, point.y, point.z};
    message->PutData(xyz, 96);
    return SendToServer(message, 0);
}

void PlayerMgr::StopFollow() {
    PromptService_Instance().ShowErrorMessage(16703);
    SendToServer(NewGameMessage(6, 75), 0); // INLMSG_PLAYER_FOLLOWSTOP
    followTarget_ = 0;
}
