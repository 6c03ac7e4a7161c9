// The effects fixture with a special-effect manager on the host, the device's shader levels known, the
// physics and sound interfaces bound, and helpers that build special-effect messages.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "effects/EffectsFixture.h"
#include "engine/ILTClientSoundMgr.h"
#include "engine/ILTPhysics.h"
#include "host/BitMessage.h"
#include "host/HostClient.h"
#include "host/HostCommon.h"
#include "host/HostInterfaces.h"
#include "platform/CrtRandom.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SFXMgr.h"
#include "scene/sfx/WaterSurfaceCreateStruct.h"

namespace sfx {

class SFXTest : public effects::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        g_pLTPhysics = static_cast<engine::ILTPhysics*>(engine->Master().Find("ILTPhysics.Client"));
        g_pLTClientSoundMgr =
            static_cast<engine::ILTClientSoundMgr*>(engine->Master().Find("ILTClientSoundMgr.Default"));
        folder.Write("Game/Attributes/FakeWater.txt",
                     "[FW0]\nmap = \"worlds/lake\"\npos0 = <10.0, 55.5, 20.0>\npos1 = <10.0, 99.0, 20.0>\n"
                     "[FW1]\nmap = \"worlds/lake\"\npos0 = <30.0, 1.0, 40.0>\n"
                     "[FW3]\nmap = \"worlds/far\"\npos0 = <0.0, 1.0, 0.0>\n");
        g_pLTTexInterface = &engine->Interfaces().textures;
        EffectShaderMgr_Instance().QueryGraphicDevice();
        mgr = std::make_unique<SFXMgr>(g_pLTClient);
    }
    void TearDown() override {
        mgr.reset();
        fx.reset();
        EffectShaderMgr_Destroy();
        g_pLTTexInterface = nullptr;
        g_pLTPhysics = nullptr;
        g_pLTClientSoundMgr = nullptr;
        EffectsTest::TearDown();
    }

    host::HostClient& Client() { return engine->Interfaces().client; }
    host::HostCommon& Common() { return engine->Interfaces().common; }

    // A message of the fields fill writes, handed to the manager as the engine's special-effect message.
    SpecialFXBase* Send(engine::HOBJECT object, const std::function<void(engine::MessageWriter&)>& fill) {
        engine::MessageWriter* w = host::NewMessageWriter();
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        SpecialFXBase* effect = mgr->CreateFromMessage(object, r);
        r->Release();
        w->Release();
        return effect;
    }
    SpecialFXBase* SendWater(engine::HOBJECT object, const WaterSurfaceCreateStruct& cs) {
        return Send(object, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            cs.Write(&w);
        });
    }
    engine::HOBJECT Object(const engine::LTVector& at = {}, std::uint32_t kind = 0) {
        engine::ObjectCreateRecord record;
        record.objectType = 1;
        record.position = at;
        record.flags = 1;
        const engine::HOBJECT o = g_pLTClient->SpawnClientObject(record);
        engine->Object(o)->kind = kind;
        return o;
    }
    // One frame: the host's clock moves a frame on, the manager updates.
    void Step() {
        engine->RunFrame();
        mgr->Update();
    }
    // Loads the effects database with marker groups of these names and makes the world effects manager.
    void Groups(const std::vector<std::string>& names) {
        std::vector<effects::TGroup> groups;
        for (const auto& n : names) groups.push_back({n, 1000, {effects::Marker(1, 0, 1)}});
        WriteText("Test.fxf", groups);
        ASSERT_TRUE(LoadDb());
        fx = std::make_unique<CClientFXMgr>(g_pLTClient);
        fx->SetCamera(camera);
    }
    std::vector<const ClientFXInstance*> Instances() const {
        std::vector<const ClientFXInstance*> out;
        if (!fx) return out;
        for (const ClientFXInstance* i : fx->ActiveList()) out.push_back(i);
        return out;
    }

    std::unique_ptr<SFXMgr> mgr;
    std::unique_ptr<CClientFXMgr> fx;
};

} // namespace sfx
