#include "platform/RuntimeModule.h"

#include "platform/PathResolver.h"

#include <dlfcn.h>

namespace platform {

ModuleHandle OpenModule(const std::string& absolutePath, std::string* error) {
    if (error) error->clear();
    if (absolutePath.empty() || (absolutePath[0] != '/' && absolutePath[0] != '\\')) {
        if (error) *error = "not an absolute path: " + absolutePath;
        return nullptr;
    }
    const std::string resolved = PathResolver::Instance().Resolve(absolutePath);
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

} // namespace platform
