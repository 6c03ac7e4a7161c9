// The gang's trump ranking (INLMSG_GANG_TRUMP_TAO 559) as the gang page reads it: a count, then records of
// 128 bits. A count beyond the message's rest is refused; an accepted count never exceeds what the message
// holds.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GuiInterfaces/social/PanelGang.h"
#include "engine/LTMessage.h"
#include "fuzz/FuzzInput.h"
#include "host/BitMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::vector<std::uint8_t> bytes = in.Rest();
    engine::MessageReader* reader = host::NewMessageReader(bytes.data(), bytes.size() * 8);
    std::vector<PanelGang::TrumpRank> records;
    if (PanelGang::ReadTrumpRanking(*reader, records) && records.size() * 128 + 32 > bytes.size() * 8) std::abort();
    reader->Release();
    return 0;
}
