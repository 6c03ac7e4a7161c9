// Name comparison "by the user's locale": the texts' GBK bytes compared in order, which sorts common
// Chinese names by pinyin and is the same on every machine. No case folding.
// Results: 0 when a sorts before b, 1 when equal, 2 when after (or when a text is missing).
#pragma once

#include <string>

int CompareTextW(const std::wstring& a, const std::wstring& b);
int CompareTextA(const char* a, const char* b);
