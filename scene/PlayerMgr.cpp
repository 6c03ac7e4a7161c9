#include "scene/PlayerMgr.h"

#include "shell/CZorClientShell.h"

#include "shell/PromptService.h"

#include "shell/EngineInterfaces.h"

void PlayerMgr::GetPosition(engine::LTVector& out) const
{
    out = engine::LTVector{};
    if (object_ != engine::kNullObject && g_pLTClient)
        g_pLTClient->QueryObjectPosition(object_, &out);
}

void PlayerMgr::MoveTo(const engine::LTVector& position)
{
    if (object_ != engine::kNullObject && g_pLTClient)
        g_pLTClient->MoveObjectTo(object_, position, 1);
}

PlayerMgr& PlayerMgr_Instance()
{
    static PlayerMgr manager;
    return manager;
}

engine::LTRESULT PlayerMgr::SendMoveRequest(std::uint32_t mode, const engine::LTVector& point)
{
    engine::MessageWriter* writer = CZorClientShell::NewEngineMessage(100);
    if (!writer)
        return engine::LT_ERROR;
    writer->PutBits(mode, 32);
    const float xyz[3] = {point.x, point.y, point.z};
    writer->PutData(xyz, 96);
    return CZorClientShell::SendToServer(writer, 0);
}

void PlayerMgr::StopFollow()
{
    PromptService_Instance().ShowErrorMessage(16703);
    if (engine::MessageWriter* writer = CZorClientShell::NewGameMessage(6, 75))   // INLMSG_PLAYER_FOLLOWSTOP
        CZorClientShell::SendToServer(writer, 0);
    followTarget_ = 0;
}
