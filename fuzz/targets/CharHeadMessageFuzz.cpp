// The messages the character portrait and the durability figure read themselves (hang-up answer 82,
// distribution notice 148, PK switch answer 335, account proof 620, worn-item notice 249, equipment
// updates 258 and 259), on dialogs that were never loaded and a data layer loaded from the sample data:
// the first byte picks the message, the rest is the payload, cut at any bit. Every message is taken, and
// the reader never stands beyond its message.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "game/items/AutoHangUp.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/character/DlgFray.h"
#include "datalayer/GameData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {
std::shared_ptr<fuzz::SampleDataHost> g_host;
DlgCharHead* g_head = nullptr;
DlgFray* g_fray = nullptr;
constexpr std::uint32_t kHeadIds[] = {82, 148, 335, 620};
constexpr std::uint32_t kFrayIds[] = {249, 258, 259, 4};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    g_host = std::make_shared<fuzz::SampleDataHost>();
    InitDataTemplateWithHost(".xds", g_host);
    g_head = new DlgCharHead();
    g_fray = new DlgFray();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t first = in.Byte();
    const unsigned drop = in.Byte() % 8;
    const std::vector<std::uint8_t> payload = in.Rest();
    const std::size_t bits = payload.size() * 8 >= drop ? payload.size() * 8 - drop : 0;
    engine::MessageReader* reader = host::NewMessageReader(payload.data(), bits);
    const bool head = (first & 1) == 0;
    const std::uint32_t id = head ? kHeadIds[(first >> 1) % std::size(kHeadIds)] : kFrayIds[(first >> 1) % std::size(kFrayIds)];
    const int taken = head ? g_head->OnMessage(id, reader) : g_fray->OnMessage(id, reader);
    if (taken != 1 || reader->Tell() > reader->BitSize()) std::abort();
    if (AutoHangUp::RemainingSeconds() < 0) std::abort();
    reader->Release();
    return 0;
}
