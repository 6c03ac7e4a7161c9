// The gold trade's server answers as the market panel reads them, without a HUD layout: the fee notice
// (475), the start result (476) and the submit result (477). Each step's first byte picks the message, the
// next two its payload length, then the payload (whole and cut payloads alike). A cut fee notice never
// changes the rates.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GuiInterfaces/trade/PnlMallGoldTrade.h"
#include "fuzz/FuzzInput.h"
#include "game/trade/GoldTradeRequests.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {
constexpr std::uint32_t kIds[] = {goldtrade::kMsgFeeRateNotify, goldtrade::kMsgStartResult,
                                  goldtrade::kMsgSubmitResult};
constexpr int kMaxSteps = 16;
// The fee notice's length: two 32-bit rates.
constexpr std::size_t kFeeNoticeBits = 64;

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    PnlMallGoldTrade panel(nullptr);
    for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const std::uint32_t id = kIds[in.Byte() % (sizeof kIds / sizeof kIds[0])];
        const std::vector<std::uint8_t> bytes = in.Bytes(in.U16() % 64);
        const float buy = panel.GetBuyFeeRate();
        const float sale = panel.GetSaleFeeRate();
        engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
        const int taken = panel.OnMessage(id, reader);
        reader->Release();
        if (taken != 1) std::abort();
        if (id == goldtrade::kMsgFeeRateNotify && bytes.size() * 8 < kFeeNoticeBits &&
            (!SameBits(panel.GetBuyFeeRate(), buy) || !SameBits(panel.GetSaleFeeRate(), sale)))
            std::abort();
    }
    return 0;
}
