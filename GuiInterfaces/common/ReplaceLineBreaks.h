// Every "\r\n" of the text becomes two blanks, in place (one-line places: the ticker, the rollers).
#pragma once

#include <string>

void ReplaceLineBreaks(std::wstring& text);
