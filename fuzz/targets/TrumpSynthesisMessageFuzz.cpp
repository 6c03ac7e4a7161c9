// The messages the trump synthesis pages read themselves (synthesis result 420, item move 733, charged 903,
// logout 4, purse 322) on pages never loaded, and the item move as the pages' card pair reads it for a trump
// being taken off, with a data layer loaded from the sample data: the first byte picks the message, the
// second how many bits to drop from the end, the rest is the payload. Every page takes 733 and 903, the
// reader never stands beyond its message, and a move whose text size runs past the message places nothing.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"
#include "GuiInterfaces/trumps/PanelTrumpSpellSynthesize.h"
#include "GuiInterfaces/trumps/PnlTrumpAvatarSynthesize.h"
#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "datalayer/GameData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {
std::shared_ptr<fuzz::SampleDataHost> g_host;
PanelTrumpInnateSynthesize* g_innate = nullptr;
PanelTrumpSpellSynthesize* g_spell = nullptr;
PnlTrumpAvatarSynthesize* g_avatar = nullptr;
TrumpCardPair* g_pair = nullptr;
constexpr std::uint32_t kIds[] = {420, 733, 903, 4, 322};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    g_host = std::make_shared<fuzz::SampleDataHost>();
    InitDataTemplateWithHost(".xds", g_host);
    g_innate = new PanelTrumpInnateSynthesize(nullptr);
    g_spell = new PanelTrumpSpellSynthesize(nullptr);
    g_avatar = new PnlTrumpAvatarSynthesize(nullptr);
    g_pair = new TrumpCardPair();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint32_t id = kIds[in.Byte() % std::size(kIds)];
    const unsigned drop = in.Byte() % 8;
    const std::vector<std::uint8_t> payload = in.Rest();
    const std::size_t bits = payload.size() * 8 >= drop ? payload.size() * 8 - drop : 0;
    for (int page = 0; page < 3; ++page) {
        engine::MessageReader* reader = host::NewMessageReader(payload.data(), bits);
        const int taken = page == 0   ? g_innate->OnMessage(id, reader)
                          : page == 1 ? g_spell->OnMessage(id, reader)
                                      : g_avatar->OnMessage(id, reader);
        if ((id == 733 || id == 903) && taken != 1) std::abort();
        if (reader->Tell() > reader->BitSize()) std::abort();
        reader->Release();
    }
    if (id == 733) {
        engine::MessageReader* reader = host::NewMessageReader(payload.data(), bits);
        int bagSlot = -1;
        if (g_pair->TakeUnequipped(*reader, *g_innate, bagSlot) || reader->Tell() > reader->BitSize())
            std::abort(); // nothing was being taken off
        reader->Release();
    }
    return 0;
}
