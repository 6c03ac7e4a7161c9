// The invitation messages (INLMSG_GS2C_INVITE_ME 190, INLMSG_GS2C_INVITE_RESPONSE 191) as the invitation
// manager reads them, without a HUD: the first byte picks the message and the manager's switches, the rest
// is the payload. Texts stay within their 256-byte fields; no invitation is shown without a world screen.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "host/BitMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t first = in.Byte();
    InviteManager& manager = InviteManager_Instance();
    manager.SetRefuseTrade(first & 2);
    manager.SetRefuseTeam(first & 4);
    manager.SetAutoAcceptTeam(first & 8);
    const std::uint32_t id = (first & 1) ? InviteManager::kMsgInviteResponse : InviteManager::kMsgInviteMe;
    const std::vector<std::uint8_t> bytes = in.Rest();
    engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
    if (manager.OnMessage(id, reader) != 1) std::abort();
    if (!manager.Dialogs().empty()) std::abort();
    reader->Release();
    return 0;
}
