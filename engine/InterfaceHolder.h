// A registrant that wants a pointer to an implementation of one interface name at one version.
// The database calls Set with the current implementation and Clear when there is none.
#pragma once

#include <cstdint>

#include "engine/IBase.h"

namespace engine {

class InterfaceHolder {
public:
    InterfaceHolder(const char* name, std::uint32_t version) : name_(name), version_(version) {}
    virtual ~InterfaceHolder() = default;
    virtual void Clear() = 0;
    virtual void Set(IBase* implementation) = 0;
    virtual IBase* Get() = 0;

    const char* Name() const { return name_; }
    std::uint32_t Version() const { return version_; }

    InterfaceHolder(const InterfaceHolder&) = delete;
    InterfaceHolder& operator=(const InterfaceHolder&) = delete;

private:
    const char* name_;
    std::uint32_t version_;
};

} // namespace engine
