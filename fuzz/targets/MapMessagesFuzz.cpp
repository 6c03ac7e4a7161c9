// The map messages as the map manager and the mini map take them, on a data layer loaded once from the
// sample data (no records at the start of each input) and without a HUD layout: the acceptable quests
// (228), the lag (344), the map code, team, quest-state, PvP-point and auto-path messages (370 to 377), the
// area PvP flag (482), the line-switch answer (36), the map instance (605) and the double experience (630).
// Each message reaches the data intake first, as on the bus. Each step's first byte picks the message, the
// next two its payload length, then the payload (random and cut payloads alike).
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "datalayer/GameData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {

constexpr std::uint32_t kIds[] = {228, 344, 370, 371, 372, 373, 374, 375, 376, 377, 482, 36, 605, 630};
constexpr int kMaxSteps = 16;

std::shared_ptr<fuzz::SampleDataHost> g_host;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {}); // refusals are expected
    g_host = std::make_shared<fuzz::SampleDataHost>();
    InitDataTemplateWithHost(".xds", g_host); // the data files once; each input starts from no records
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ForgetDataLayerRecords();
    fuzz::FuzzInput in(data, size);
    MapManager& maps = MapManager::Instance();
    maps.Reset();
    {
        DlgMiniMap mini;
        for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
            const std::uint32_t id = kIds[in.Byte() % std::size(kIds)];
            const std::vector<std::uint8_t> bytes = in.Bytes(in.U16() % 400);
            engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
            DataLayerApply(id, reader);
            reader->Seek(0);
            maps.OnMessage(id, reader);
            if (reader->Tell() > reader->BitSize()) std::abort();
            reader->Seek(0);
            mini.OnMessage(id, reader);
            if (reader->Tell() > reader->BitSize()) std::abort();
            reader->Release();
            // The lists the handlers filled stay readable.
            for (const MapManager::AcceptableQuest& quest : maps.GetAcceptableQuests()) (void)quest.questId;
            for (const MapManager::NpcQuestState& state : maps.GetNpcQuestStates()) (void)state.type;
            (void)maps.CurrentCode();
        }
    }
    maps.Reset();
    return 0;
}
