// A whole file of the engine's resource tree as text.
#pragma once

#include <string>

// The file's bytes up to the first zero byte; empty text (and "Error, Find Not Failed %s" on the
// engine console) when it cannot be opened.
std::string ReadEngineFileToString(const char* name);
