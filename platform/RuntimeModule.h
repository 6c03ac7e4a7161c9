// Run-time loaded shared libraries, opened by absolute path.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

using ModuleHandle = void*;

ModuleHandle OpenModule(const std::string& absolutePath, std::string* error = nullptr);
void* FindModuleSymbol(ModuleHandle module, const char* name);
void CloseModule(ModuleHandle module);
// True while the process has the library of that path loaded.
bool IsModuleLoaded(const std::string& absolutePath);
// A new private folder (mode 0700) in the system's temporary folder, its name starting with the prefix;
// empty when none could be made or the folder name would be longer than maxLength characters.
std::string MakePrivateTempFolder(const char* prefix, std::size_t maxLength);
// Removes a file and then its folder when that folder is empty.
void RemoveFileAndFolder(const std::string& file);

} // namespace platform
