// Run-time loaded shared libraries, opened by absolute path.
#pragma once

#include <string>

namespace platform {

using ModuleHandle = void*;

ModuleHandle OpenModule(const std::string& absolutePath, std::string* error = nullptr);
void* FindModuleSymbol(ModuleHandle module, const char* name);
void CloseModule(ModuleHandle module);

} // namespace platform
