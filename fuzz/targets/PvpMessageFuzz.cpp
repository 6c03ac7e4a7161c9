// The PvP messages as their readers take them, without a HUD layout: the tussle result (717) as the
// scoreboard and the result dialog read it and its text, the member states (718) and object appearances
// (675) of the sign tracker, and the contest needle's stand record (274), action (275) and logout (4).
// Each step's first byte picks the message, the next two its payload length, then the payload (random
// and cut payloads alike).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GuiInterfaces/pvp/DlgPVPNeedle.h"
#include "GuiInterfaces/pvp/DlgTussleResult.h"
#include "GuiInterfaces/pvp/DlgTussleState.h"
#include "fuzz/FuzzInput.h"
#include "game/pvp/TussleResult.h"
#include "game/pvp/TussleSignTracker.h"
#include "host/BitMessage.h"
#include "scene/ActionRules.h"

namespace {
constexpr std::uint32_t kIds[] = {717, 718, 675, 709, 710, 274, 275, 4};
constexpr int kMaxSteps = 16;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    TussleSignTracker tracker;
    DlgTussleState board;
    DlgTussleResult result;
    DlgPVPNeedle needle;
    for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const std::uint32_t id = kIds[in.Byte() % (sizeof kIds / sizeof kIds[0])];
        const std::vector<std::uint8_t> bytes = in.Bytes(in.U16() % 400);
        engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
        // Each subscriber reads the message from its start, as the message bus hands it on.
        int taken = tracker.OnMessage(id, reader);
        reader->Seek(0);
        taken |= board.OnMessage(id, reader);
        reader->Seek(0);
        taken |= result.OnMessage(id, reader);
        reader->Seek(0);
        taken |= needle.OnMessage(id, reader);
        if (id == 717) {
            reader->Seek(0);
            const TussleResult r = TussleResult::Read(*reader);
            (void)r.Headline();
            (void)r.LevelLine();
        }
        reader->Release();
        if (taken != 1) std::abort();
        if (needle.GetStored().range < 0) std::abort(); // a record without a range is never kept
        for (const TussleMemberEntry& e : tracker.GetMembers()) (void)tracker.IsHostile(e.idLow);
    }
    ClearActiveRules();
    return 0;
}
