#include "scene/PlayerMgr.h"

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
