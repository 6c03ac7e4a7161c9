// The bag's equipment messages the new-equipment notice and the property window read (new equipment 729,
// equipment swap 730, item removal 731, tidy 732, logout 4) on dialogs that were never loaded (the
// equipment page's change display reads the swap too), beside a bag dialog, with a data layer loaded from the sample data: the first byte picks the message, the rest is the
// payload, cut at any bit. Every message is taken, the reader never stands beyond its message, and the
// notice's entries keep GUIDs of at most 36 characters.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "GuiInterfaces/character/DlgEquipCompare.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "datalayer/GameData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {
std::shared_ptr<fuzz::SampleDataHost> g_host;
DlgEquipCompare* g_compare = nullptr;
DlgProperty* g_property = nullptr;
PanelPropertyEquipment* g_equipment = nullptr;
constexpr std::uint32_t kIds[] = {729, 730, 731, 732, 4};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    g_host = std::make_shared<fuzz::SampleDataHost>();
    InitDataTemplateWithHost(".xds", g_host);
    new DlgPackage();
    g_compare = new DlgEquipCompare();
    g_property = new DlgProperty();
    g_equipment = new PanelPropertyEquipment(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t first = in.Byte();
    const unsigned drop = in.Byte() % 8;
    const std::vector<std::uint8_t> payload = in.Rest();
    const std::size_t bits = payload.size() * 8 >= drop ? payload.size() * 8 - drop : 0;
    const std::uint32_t id = kIds[(first >> 1) % std::size(kIds)];
    // The property window takes 729, 730 and 4 only, its equipment page 730 and 4.
    const int dialogs = id == 731 || id == 732 ? 1 : id == 729 ? 2 : 3;
    for (int dialog = 0; dialog < dialogs; ++dialog) {
        engine::MessageReader* reader = host::NewMessageReader(payload.data(), bits);
        const int taken = dialog == 0   ? g_compare->OnMessage(id, reader)
                          : dialog == 1 ? g_property->OnMessage(id, reader)
                                        : g_equipment->OnMessage(id, reader);
        if (taken != 1 || reader->Tell() > reader->BitSize()) std::abort();
        reader->Release();
    }
    for (const DlgEquipCompare::Entry& e : g_compare->GetEntries())
        if (e.guid.size() > 36) std::abort();
    return 0;
}
