// Special-effect messages (the 8-bit effect type, then that type's fields) handed to the special-effect
// manager on a host, then two frames, a foot key and nearness changes. Every list stays within its
// capacity, every pooled effect is listed, and ending the manager returns every effect to its pool.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "fuzz/FuzzScratchFolder.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SFXMgr.h"
#include "scene/sfx/SFXPool.h"
#include "scene/sfx/SwitchListFX.h"
#include "scene/sfx/WaterSurfaceFX.h"
#include "shell/EngineInterfaces.h"

namespace {

struct Host {
    Host() {
        host::HostOptions options;
        options.fixedClock = true;
        options.echo = false;
        options.width = 16;
        options.height = 8;
        options.clientFolder = fuzz::FuzzScratchFolder::Instance().Path();
        engine = std::make_unique<host::EngineHost>(options);
        // Small grids keep each input quick (a message may ask for thousands of warm-up steps).
        engine->Interfaces().client.maxGridCells = 64;
        // Particles are list nodes, each a traced allocation: a message may ask for millions.
        engine->Interfaces().client.maxParticles = 4096;
        g_pLTClient = &engine->Interfaces().client;
        g_pLTCommon = &engine->Interfaces().common;
        EffectShaderMgr_Instance().QueryGraphicDevice();
        engine::ObjectCreateRecord record;
        record.objectType = 1;
        record.flags = 1;
        object = engine->CreateObject(record);
        engine->localPlayer = object;
    }
    std::unique_ptr<host::EngineHost> engine;
    engine::HOBJECT object = 0;
};

template <class T>
std::uint32_t Live() {
    return SFXPool<T>::Instance().LiveCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host host;
    {
        SFXMgr mgr(g_pLTClient);
        engine::MessageWriter* writer = host::NewMessageWriter();
        writer->PutData(data, size * 8);
        engine::MessageReader* reader = writer->ToReader();
        mgr.CreateFromMessage(host.object, reader);
        reader->Release();
        writer->Release();
        for (int frame = 0; frame < 2; ++frame) {
            host.engine->RunFrame();
            mgr.Update();
        }
        mgr.OnModelKey(host.object, "foot_key1");
        if (EffectSlotList* lists = mgr.GetList(53))
            for (std::uint32_t i = 0; i < lists->Capacity(); ++i)
                if (auto* list = static_cast<SwitchListFX*>(lists->At(i))) {
                    list->SetNear(false);
                    list->SetNear(true);
                }
        std::uint32_t listed = 0;
        for (std::uint32_t type = 0; type < SFXMgr::kTypeCount; ++type) {
            const EffectSlotList* list = mgr.GetList(type);
            if (list->Count() > list->Capacity()) std::abort();
            listed += list->Count();
        }
        if (listed > 1) std::abort(); // one message makes at most one effect
        if (Live<WaterSurfaceFX>() != mgr.GetList(1)->Count()) std::abort();
        if (Live<SwitchListFX>() != mgr.GetList(53)->Count()) std::abort();
    }
    if (Live<WaterSurfaceFX>() != 0 || Live<SwitchListFX>() != 0) std::abort();
    // What the host keeps for tests would grow with every input (and each growth sets off a leak scan).
    host.engine->ClearLog();
    host.engine->Interfaces().client.stateLog.clear();
    return 0;
}
