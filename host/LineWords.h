// The words of a text line of the host's own files (sprite files, the sample server's data): runs of
// characters between blanks and tabs.
#pragma once

#include <string>
#include <vector>

namespace host {

std::vector<std::string> SplitWords(const std::string& line);

} // namespace host
