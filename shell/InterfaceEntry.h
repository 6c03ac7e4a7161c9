// One interface name at one version in an InterfaceDatabase: its implementations (ordered by class
// name), its holders (registration order) and its selectors (registration order).
#pragma once

#include <cstdint>
#include <string>

#include "engine/InterfaceSelector.h"
#include "shell/PtrArray.h"

namespace shell {

// One entry of the database, which the engine sees through InterfaceEntryView and the database
// changes through the Add and Remove methods. The arrays store untyped pointers that are cast back
// on reading, so each array must hold only its own kind. Registrants are borrowed and never
// deleted by the entry.
class InterfaceEntry : public engine::InterfaceEntryView {
public:
    InterfaceEntry(const char* name, std::uint32_t version);
    virtual ~InterfaceEntry() = default;

    const char* Name() override { return name_.c_str(); }
    std::uint32_t Version() override { return version_; }
    std::uint32_t ImplementationCount() override { return implementations_.Count(); }
    // The position follows class name order, not the order of registration.
    engine::IBase* Implementation(std::uint32_t index) override;
    engine::IBase* Current() override { return current_; }
    void SetCurrent(engine::IBase* implementation) override;
    void ClearCurrent() override;
    engine::InterfaceSelector* TakeFirstSelector() override;
    engine::InterfaceHolder* TakeLastHolder() override;
    engine::IBase* TakeLastImplementation() override;

    void AddHolder(engine::InterfaceHolder* holder);
    void AddImplementation(engine::IBase* implementation);
    void AddSelector(engine::InterfaceSelector* selector);
    void RemoveHolder(engine::InterfaceHolder* holder);
    void RemoveImplementation(engine::IBase* implementation);
    void RemoveSelector(engine::InterfaceSelector* selector);
    // The last selector added that is still registered, or null; it alone is told of changes.
    engine::InterfaceSelector* NewestSelector() const;
    std::uint32_t SelectorCount() const { return selectors_.Count(); }
    // True only when all three lists are empty, which lets the database delete the entry.
    bool IsEmpty() const;

private:
    std::string name_;
    std::uint32_t version_;
    PtrArray implementations_;
    PtrArray holders_;
    // Null until the first implementation arrives.
    engine::IBase* current_ = nullptr;
    PtrArray selectors_;
};

} // namespace shell
