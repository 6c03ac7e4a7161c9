// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// The friends page rebuilt on a status message (177, status 1): 200 friends, half of them online, the
// shell running offline in process on a scratch copy of the sample client. Each iteration delivers one
// message and runs the frame that hands it to the page. Counter: `friends` (rows listed).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/social/PanelSocialityFriends.h"
#include "bench/screen/InProcessWorld.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDListView.h"

namespace {

constexpr int kFriends = 200;

// The world with the friends list filled: 200 friends, half of them online.
struct SocialWorld : benchscreen::InProcessWorld {
    SocialWorld() : InProcessWorld("sociality") {
        Game(174, [](engine::MessageWriter& w) {
            w.PutBits(kFriends, 16);
            for (int i = 0; i < kFriends; ++i) {
                w.PutBits(static_cast<std::uint32_t>(20000 + i), 32);
                w.PutBits(i % 2, 8);
                for (std::uint32_t v : {1u + i % 2, 1u + i % 3, 1u + i % 3, 0u, 0u, 0u, 0u}) w.PutBits(v, 32);
                w.PutBits(static_cast<std::uint32_t>(10 + i % 60), 16);
                w.PutBits(0, 16);
                w.PutText(("好友" + std::to_string(kFriends - i)).c_str());
                w.PutText("");
                for (std::uint32_t v : {0u, i % 7 == 0 ? 303u : 0u, i % 11 == 0 ? 302u : 0u}) w.PutBits(v, 32);
                w.PutText("");
                w.PutBits(0, 32);
                w.PutBits(2, 32);
                w.PutBits(static_cast<std::uint32_t>(i * 3), 32);
            }
        });
        engine->RunFrame();
    }
};

void BM_FriendsRebuiltOnStatus(benchmark::State& state) {
    SocialWorld world;
    for (auto _ : state) {
        world.Game(177, [](engine::MessageWriter& w) {
            w.PutBits64(20000, 64);
            w.PutBits(1, 32);
            w.PutBits(1, 1);
        });
        world.engine->RunFrame();
    }
    const PanelSocialityFriends* page = g_pDlgSociality ? g_pDlgSociality->GetFriendsPage() : nullptr;
    state.counters["friends"] = page ? page->GetListView()->GetRowCount() : 0;
}
BENCHMARK(BM_FriendsRebuiltOnStatus)->Unit(benchmark::kMillisecond);

} // namespace
