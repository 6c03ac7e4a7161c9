// The window's key-to-command table ("KeyCommands.txt"): the input as the file. Whatever the text, what
// is kept binds a key code of the engine to a command from 1 to 1023, each key once, and every
// refusal names the file and its line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/KeyCommandTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using host::KeyCommandTable;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KeyCommandTable table;
    std::vector<std::string> refusals;
    // Twice into one table: the second pass meets every key of the first.
    table.Parse(text, "f", refusals);
    table.Parse(text, "f", refusals);
    for (const std::string& refusal : refusals)
        if (refusal.compare(0, 7, "f line ") != 0 && refusal != "f: larger than 64 KiB") std::abort();
    if (table.Size() > KeyCommandTable::kMaxKey) std::abort();
    for (std::uint32_t key = 0; key < 1024; ++key) {
        const std::uint32_t command = table.CommandOf(key);
        if (command > KeyCommandTable::kMaxCommand || (command && (key == 0 || key > KeyCommandTable::kMaxKey))) std::abort();
    }
    return 0;
}
