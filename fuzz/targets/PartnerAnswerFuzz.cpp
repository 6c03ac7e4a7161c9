// Partner login answers: the first byte chooses the answer's length form (0-63), the rest is the answer,
// handed over as the libraries hand it (zero-padded past the account and a whole credential). Whatever the
// bytes, the account stays within 22 bytes and the credential within 100.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GuiInterfaces/login/HarrierLoginRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int length = data[0] % 64;
    std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t room = std::size_t(length) + HarrierLoginRecord::kSize + 1;
    if (answer.size() < room) answer.resize(room, '\0');
    const HarrierLoginRecord record = HarrierLoginRecord::FromAnswer(answer.data(), length);
    if (record.Account().size() > HarrierLoginRecord::kAccountBytes) std::abort();
    if (record.CredentialText().size() > HarrierLoginRecord::kCredentialBytes) std::abort();
    return 0;
}
