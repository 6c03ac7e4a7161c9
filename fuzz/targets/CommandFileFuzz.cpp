// Command lines and command files: the input split at its first line break into a command line and the text
// of a command file "a.txt" (which the line, or the file itself, may name with "-cmdfile").
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratchFolder.h"
#include "services/cmdline/CommandLine.h"
#include "services/cmdline/ParseCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    std::string line = "prog.exe " + input.substr(0, split);
    const std::string file = split == std::string::npos ? std::string() : input.substr(split + 1);
    folder.Write("a.txt", file);
    line = line.c_str(); // a command line ends at its first NUL
    CommandLine target;
    (void)ParseCommandLine(line.c_str(), target);
    for (int i = -1; i <= target.Count(); ++i) (void)target.Word(i);
    (void)target.FindOption("-rez");
    (void)target.GetOptionValue("cmdfile");
    (void)target.GetOptionValue(std::string(400, 'o').c_str());
    (void)target.GetOptionValue(nullptr);
    return 0;
}
