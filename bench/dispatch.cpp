// zor-bench-libs: zor_GuiInterfaces zor_game zor_scene zor_shell zor_datalayer_static zor_host
// The game message bus (DataLayer::Dispatch) over the subscriptions the shell's start-up makes today,
// in its order (the world object manager with the scene singletons, then the invitation manager and
// the NPC talk manager at the end of the HUD's start-up; the count is printed as `subscriptions` and
// grows as features land), delivering the invitation manager's four messages round-robin to its own
// handler; against the same handler called through a bare member-function pointer in the same
// program, its reader rewound to the payload's start before each call as the bus does. Then a bus of
// its own with 1, 16, 137 and 400 ids (one handler each), delivering to every id in turn: the cost of a
// delivery must not grow with the ids. `items_per_second`: deliveries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/LTMessage.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "GuiInterfaces/npc/NpcTalkManager.h"
#include "host/BitMessage.h"
#include "scene/WorldObjectMgr.h"
#include "shell/DataLayer.h"

namespace {

constexpr std::uint32_t kDelivered[] = {3, 4, 190, 191};

struct Bus {
    int subscriptions = 0;
    engine::MessageReader* reader = nullptr;
    Bus() {
        auto* objects = new WorldObjectMgr(); // lives as long as the program
        InviteManager_Instance().Init();
        NpcTalkManager_Instance().Subscribe();
        const std::pair<std::uint32_t, const void*> made[] = {{WorldObjectMgr::kMsgObjectAdd, objects},
                                                              {WorldObjectMgr::kMsgObjectRemove, objects},
                                                              {WorldObjectMgr::kMsgObjectReset, objects},
                                                              {WorldObjectMgr::kMsgFollowStop, objects},
                                                              {3, &InviteManager_Instance()},
                                                              {4, &InviteManager_Instance()},
                                                              {190, &InviteManager_Instance()},
                                                              {191, &InviteManager_Instance()},
                                                              {48, &NpcTalkManager_Instance()},
                                                              {49, &NpcTalkManager_Instance()}};
        for (const auto& [id, target] : made)
            subscriptions += DataLayer_Instance().IsSubscribed(DataLayer::List::PendingAdd, id, target) ? 1 : 0;
        engine::MessageWriter* writer = host::NewMessageWriter();
        writer->PutBits(7, 8);
        writer->PutBits(1234, 32);
        reader = writer->ToReader();
        writer->Release();
    }
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

void BM_Dispatch(benchmark::State& state) {
    Bus& bus = TheBus();
    DataLayer& layer = DataLayer_Instance();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layer.Dispatch(kDelivered[i & 3], bus.reader));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["subscriptions"] = bus.subscriptions;
}
BENCHMARK(BM_Dispatch);

using Handler = int (InviteManager::*)(std::uint32_t, engine::MessageReader*);

void BM_BareCall(benchmark::State& state) {
    Bus& bus = TheBus();
    InviteManager* target = &InviteManager_Instance();
    Handler handler = &InviteManager::OnMessage;
    benchmark::DoNotOptimize(handler);
    benchmark::DoNotOptimize(target);
    std::size_t i = 0;
    for (auto _ : state) {
        bus.reader->Seek(0);
        benchmark::DoNotOptimize((target->*handler)(kDelivered[i & 3], bus.reader));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareCall);

struct Sink {
    std::uint32_t sum = 0;
    int OnMessage(std::uint32_t id, engine::MessageReader* reader) {
        sum += id + reader->TakeBits(8);
        return 1;
    }
};

void BM_DispatchIds(benchmark::State& state) {
    const auto ids = static_cast<std::uint32_t>(state.range(0));
    DataLayer bus;
    std::vector<Sink> sinks(ids);
    // Ids spread as the game's are: not in order, with gaps.
    std::vector<std::uint32_t> order;
    for (std::uint32_t k = 0; k < ids; ++k) order.push_back(1000 + (k * 7919u) % 4001u);
    for (std::uint32_t k = 0; k < ids; ++k) bus.Subscribe(order[k], NewDataLayerMessageHandler(&sinks[k], &Sink::OnMessage));
    Bus& shared = TheBus();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bus.Dispatch(order[i % ids], shared.reader));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchIds)->ArgName("ids")->Arg(1)->Arg(16)->Arg(137)->Arg(400);

} // namespace
