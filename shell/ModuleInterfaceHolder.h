// A holder of the module's pointer to one engine interface. Construction registers it (two counts
// on the registry), destruction clears the pointer, withdraws it and gives both counts back.
#pragma once

#include <cstdint>

#include "engine/InterfaceHolder.h"
#include "shell/InterfaceRegistry.h"

namespace shell {

template <class T>
class ModuleInterfaceHolder : public engine::InterfaceHolder {
public:
    ModuleInterfaceHolder(const char* name, T** pointer, std::uint32_t version)
        : engine::InterfaceHolder(name, version), pointer_(pointer) {
        InterfaceDatabase_AddRef(); // the base part's count
        *pointer_ = nullptr;
        InterfaceDatabase_AddRef();
        InterfaceDatabase_AddHolder(this);
    }

    ~ModuleInterfaceHolder() override {
        *pointer_ = nullptr;
        InterfaceDatabase_RemoveHolder(this);
        InterfaceDatabase_Release();
        InterfaceDatabase_Release(); // the base part's count
    }

    void Clear() override { *pointer_ = nullptr; }
    void Set(engine::IBase* implementation) override { *pointer_ = static_cast<T*>(implementation); }
    engine::IBase* Get() override { return *pointer_; }

private:
    T** pointer_;
};

} // namespace shell
