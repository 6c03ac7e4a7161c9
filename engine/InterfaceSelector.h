// A registrant that decides which implementation of an interface is current.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/InterfaceHolder.h"

namespace engine {

class InterfaceEntryView;

class InterfaceSelector {
public:
    InterfaceSelector(const char* name, std::uint32_t version) : name_(name), version_(version) {}
    virtual void OnImplementationAdded(IBase* implementation, InterfaceEntryView* entry) = 0;
    virtual void OnImplementationRemoved(IBase* implementation, InterfaceEntryView* entry) = 0;
    virtual int Attach(InterfaceEntryView* entry) = 0;

    const char* Name() const { return name_; }
    std::uint32_t Version() const { return version_; }

protected:
    ~InterfaceSelector() = default;

private:
    const char* name_;
    std::uint32_t version_;
};

// What a selector may do with the entry it serves.
class InterfaceEntryView {
public:
    virtual const char* Name() = 0;
    virtual std::uint32_t Version() = 0;
    virtual std::uint32_t ImplementationCount() = 0;
    virtual IBase* Implementation(std::uint32_t index) = 0;
    virtual IBase* Current() = 0;
    virtual void SetCurrent(IBase* implementation) = 0;
    virtual void ClearCurrent() = 0;

    // Used by a database merging this entry into itself: each call takes one registrant out of
    // this entry (null when there is none left) without telling it.
    virtual InterfaceSelector* TakeFirstSelector() = 0;
    virtual InterfaceHolder* TakeLastHolder() = 0;
    virtual IBase* TakeLastImplementation() = 0;

protected:
    ~InterfaceEntryView() = default;
};

} // namespace engine
