// The messages of the buff bar, the casting bar and the rolling middle prompt (3, 4, 66-68, 111, 112, 308,
// 340, 341, 483-487) as the three dialogs read them, without a HUD layout: each step's first byte picks the
// message, the next two its payload length, then the payload. The bulletin text (with its money marker) is
// read and expanded; no dialog rolls a line or shows a buff without its controls.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GuiInterfaces/character/DlgIntonate.h"
#include "GuiInterfaces/screens/DlgMiddlePromptb.h"
#include "GuiInterfaces/character/DlgPlayerBuff.h"
#include "fuzz/FuzzInput.h"
#include "host/BitMessage.h"
#include "scene/ActionRules.h"

namespace {
constexpr std::uint32_t kIds[] = {3, 4, 66, 67, 68, 111, 112, 308, 340, 341, 483, 484, 485, 486, 487};
constexpr int kMaxSteps = 16;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    DlgIntonate castingBar;
    DlgMiddlePromptb prompt;
    DlgPlayerBuff buffs;
    for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
        const std::uint32_t id = kIds[in.Byte() % (sizeof kIds / sizeof kIds[0])];
        const std::vector<std::uint8_t> bytes = in.Bytes(in.U16() % 1100);
        engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
        // Each subscriber reads the message from its start, as the message bus hands it on.
        int taken = castingBar.OnGameMessage(id, reader);
        reader->Seek(0);
        taken |= prompt.OnGameMessage(id, reader);
        reader->Seek(0);
        taken |= buffs.OnGameMessage(id, reader);
        reader->Release();
        if (taken != 1) std::abort();
        castingBar.UpdateProgress();
        castingBar.CancelChant();
        if (prompt.GetRoller()) std::abort();
    }
    ClearActiveRules();
    return 0;
}
