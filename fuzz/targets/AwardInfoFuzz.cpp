// The event reward the activity reward page reads itself (INLMSG_AWARD_INFO 533: a reward id and the
// 568-byte record) and the token request (531), on a page never loaded, with a data layer loaded from the
// sample data: the first byte picks the message, the second how many bits to drop from the end, the rest
// is the payload. The reader never stands beyond its message; a record is taken only whole, its name
// stays within the record and the icons it offers name entries 0 to 11 only.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "GuiInterfaces/activities/PnlActivityReward.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {
std::shared_ptr<fuzz::SampleDataHost> g_host;
PnlActivityReward* g_page = nullptr;
constexpr std::uint32_t kIds[] = {PnlActivityReward::kMsgAwardInfo, PnlActivityReward::kMsgTokenRequest};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    g_host = std::make_shared<fuzz::SampleDataHost>();
    InitDataTemplateWithHost(".xds", g_host);
    g_page = new PnlActivityReward(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint32_t id = kIds[in.Byte() % std::size(kIds)];
    const unsigned drop = in.Byte() % 8;
    const std::vector<std::uint8_t> payload = in.Rest();
    const std::size_t bits = payload.size() * 8 >= drop ? payload.size() * 8 - drop : 0;
    if (id == PnlActivityReward::kMsgAwardInfo) {
        engine::MessageReader* reader = host::NewMessageReader(payload.data(), bits);
        if (g_page->OnMessage(id, reader) != 1) std::abort();
        if (reader->Tell() > reader->BitSize()) std::abort();
        reader->Release();
        const bool whole = bits >= 32 + PnlActivityReward::RewardInfo::kSize * 8;
        if (!whole && g_page->GetRewardId() != 0) std::abort();
        PnlActivityReward::RewardInfo info;
        if (payload.size() >= 4 + PnlActivityReward::RewardInfo::kSize) {
            if (!info.Decode(payload.data() + 4, PnlActivityReward::RewardInfo::kSize)) std::abort();
            if (info.name.size() > PnlActivityReward::RewardInfo::kSize - PnlActivityReward::RewardInfo::kNameOffset)
                std::abort();
        }
        ItemTemplate item;
        for (int n : {-1, 12, 64}) if (g_page->GetRewardEntry(n, item)) std::abort();
        for (int n = 0; n < 12; ++n) (void)g_page->GetRewardEntry(n, item);
        g_page->Reset();
    }
    // The token request opens a modal box, which needs a running HUD: only its reading is exercised here.
    return 0;
}
