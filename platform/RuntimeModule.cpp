/*
 * Wraps dlopen, dlsym and dlclose behind plain handles, and makes and removes private temporary
 * folders. OpenModule maps its name through PathResolver, while IsModuleLoaded hands its path to
 * dlopen as given. A handle from OpenModule holds one reference, which CloseModule gives back.
 */
#include "platform/RuntimeModule.h"

#include "platform/PathResolver.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

ModuleHandle OpenModule(const std::string& absolutePath, std::string* error) {
    if (error) error->clear();
    if (absolutePath.empty() || (absolutePath[0] != '/' && absolutePath[0] != '\\')) {
        if (error) *error = "not an absolute path: " + absolutePath;
        return nullptr;
    }
    const std::string resolved = PathResolver::Instance().Resolve(absolutePath);
    // Clears any earlier error, so the message read below belongs to this dlopen.
    dlerror();
    void* module = ::dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module && error) {
        const char* message = ::dlerror();
        *error = message ? message : "cannot load " + resolved;
    }
    return module;
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
    if (!module || !name) return nullptr;
    return ::dlsym(module, name);
}

void CloseModule(ModuleHandle module) {
    if (module) ::dlclose(module);
}

bool IsModuleLoaded(const std::string& absolutePath) {
    if (absolutePath.empty()) return false;
    // RTLD_NOLOAD finds only a library already loaded, yet still takes a reference, which the
    // dlclose below must give back.
    void* module = ::dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module) return false;
    ::dlclose(module);
    return true;
}

std::string MakePrivateTempFolder(const char* prefix, std::size_t maxLength) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base && *base == '/') ? base : "/tmp";
    while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
    pattern += '/';
    pattern += prefix ? prefix : "";
    pattern += "XXXXXX";
    // The six X's count too: prefix "ab" under /tmp gives "/tmp/abXXXXXX", 13 characters, and
    // mkdtemp keeps that length.
    if (pattern.size() > maxLength) return {};
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (!::mkdtemp(buffer.data())) return {}; // mode 0700
    return buffer.data();
}

void RemoveFileAndFolder(const std::string& file) {
    if (file.empty()) return;
    ::unlink(file.c_str());
    const std::size_t slash = file.rfind('/');
    // rmdir fails on a folder that still holds something, so other files there survive.
    if (slash != std::string::npos && slash > 0) ::rmdir(file.substr(0, slash).c_str());
}

} // namespace platform
