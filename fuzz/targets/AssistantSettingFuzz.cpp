// The assistant page's stored-settings message (INLMSG_NTFY_CHAR_SETTING 758: kind, length, Base64 text)
// and the removed-item GUID (INLMSG_NOTIFY_ASS_REMOV_WORLDEITEM 120), without a HUD: the first byte picks
// the message, the rest is the payload. Whatever arrives, the search radius stays within 0..4000 and a
// potion GUID is empty or exactly 36 characters.
// A first byte of 128 or more feeds the combat bars instead (the trump bar, the summon command bar, the
// fast-ride slot and the shortcut bar, also without a HUD): the byte picks one of their messages, the rest
// is the payload. The trump bar's XP state stays one of 0 to 4; the shortcut bar's stance stays within the
// bound its slot numbers allow.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "GuiInterfaces/combat/DlgFastRide.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/combat/DlgPetShortcutBar.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "fuzz/FuzzInput.h"
#include "host/BitMessage.h"

namespace {
constexpr std::uint32_t kBarIds[] = {3, 4, 61, 109, 258, 259, 407, 409, 417, 776, 289, 290, 292, 293, 724, 730, 57};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PanelPropertyAssistant* page = new PanelPropertyAssistant(nullptr);
    fuzz::FuzzInput in(data, size);
    const std::uint8_t pick = in.Byte();
    const std::vector<std::uint8_t> bytes = in.Rest();
    engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
    if (pick >= 128) {
        static DlgTrumpShortcutBar* trumps = new DlgTrumpShortcutBar();
        static DlgPetShortcutBar* summon = new DlgPetShortcutBar();
        static DlgFastRide* ride = new DlgFastRide();
        static DlgShortcutBar* shortcuts = new DlgShortcutBar();
        const std::uint32_t id = kBarIds[(pick - 128) % (sizeof kBarIds / sizeof kBarIds[0])];
        // Each subscriber reads the message from its start, as the message bus hands it on.
        int taken = trumps->OnMessage(id, reader);
        reader->Seek(0);
        taken |= summon->OnMessage(id, reader);
        reader->Seek(0);
        taken |= ride->OnMessage(id, reader);
        reader->Seek(0);
        taken |= shortcuts->OnMessage(id, reader);
        reader->Release();
        if (taken != 1 || trumps->GetState() < 0 || trumps->GetState() > 4) std::abort();
        if (shortcuts->GetStance() < -DlgShortcutBar::kStanceBound || shortcuts->GetStance() > DlgShortcutBar::kStanceBound)
            std::abort();
        return 0;
    }
    const std::uint32_t id = (pick & 1) ? 120 : 758;
    if (page->OnMessage(id, reader) != 1) std::abort();
    reader->Release();
    const BattleSettings& fight = page->GetController().Settings();
    if (fight.radius < 0 || fight.radius > BattleSettings::kMaxRadius) std::abort();
    for (const std::string& guid : page->GetRecoverSettings().guid)
        if (!guid.empty() && guid.size() != RecoverSettings::kGuidLength) std::abort();
    return 0;
}
