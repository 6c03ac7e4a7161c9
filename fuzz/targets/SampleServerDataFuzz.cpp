// The host's sample server files: the input as one file of statements. Whatever the text, what is kept
// keeps the format's bounds (credentials, names, counts, ranges), and every refusal names the file and
// its line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/SampleServerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using host::SampleServerData;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SampleServerData file;
    std::vector<std::string> refusals;
    // Twice into one record set: the second pass meets every name and id of the first.
    file.Parse(text, "f", refusals);
    file.Parse(text, "f", refusals);
    for (const std::string& refusal : refusals)
        if (refusal.compare(0, 7, "f line ") != 0 && refusal != "f: larger than 64 KiB") std::abort();
    if (file.accounts.size() > SampleServerData::kMaxAccounts || file.lines.size() > SampleServerData::kMaxLines ||
        file.attributes.size() > SampleServerData::kMaxAttributes || file.objects.size() > SampleServerData::kMaxObjects ||
        file.messages.size() > SampleServerData::kMaxMessages)
        std::abort();
    for (const auto& a : file.accounts)
        if (a.name.empty() || a.name.size() > SampleServerData::kMaxCredential || a.password.empty() ||
            a.password.size() > SampleServerData::kMaxCredential)
            std::abort();
    for (const auto& c : file.characters)
        if (!SampleServerData::IsCharacterName(c.name) || !file.FindAccount(c.account) || c.level == 0 ||
            c.level > SampleServerData::kMaxLevel ||
            file.CountCharacters(c.account) > SampleServerData::kMaxCharactersPerAccount)
            std::abort();
    for (const auto& o : file.objects)
        if (!SampleServerData::IsCharacterName(o.name) || o.hp > o.maxHp) std::abort();
    return 0;
}
