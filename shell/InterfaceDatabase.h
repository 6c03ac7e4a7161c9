// The module's interface database: entries sorted by name (byte-wise, case-sensitive).
#pragma once

#include <cstdint>
#include <string>

#include "engine/InterfaceManager.h"
#include "shell/DatabaseLink.h"
#include "shell/PtrArray.h"

namespace shell {

// Declares the sorted collection of interface entries behind the engine's InterfaceManager
// interface. The public overrides take registrations in and out, while the private helpers keep
// three rules: names are unique, the array stays sorted, and no entry outlives its last
// registrant.
class InterfaceEntry;

class InterfaceDatabase : public engine::InterfaceManager {
public:
    InterfaceDatabase();
    virtual ~InterfaceDatabase();

    void MergeFrom(engine::InterfaceManager* other) override;
    void Destroy() override;
    void AddSelector(engine::InterfaceSelector* selector) override;
    void AddHolder(engine::InterfaceHolder* holder) override;
    void AddImplementation(engine::IBase* implementation, const char* name, std::uint32_t version) override;
    void RemoveSelector(engine::InterfaceSelector* selector) override;
    void RemoveHolder(engine::InterfaceHolder* holder) override;
    void RemoveImplementation(engine::IBase* implementation, const char* name) override;
    int Reselect(engine::InterfaceSelector* selector) override;
    bool IsEmpty() override;
    std::uint32_t EntryCount() override;
    engine::InterfaceEntryView* Entry(std::uint32_t index) override;

    // Stays true once set, as nothing resets the flag.
    bool HasMismatch() const { return mismatch_ == 1; }
    const std::string& MismatchName() const { return mismatchName_; }
    // Head of the ring of links that point here; the destructor uses it to clear them.
    DatabaseLink& LinkHead() { return linkHead_; }

    // Index of the entry with this name, or -1.
    std::int32_t FindEntry(const char* name) const;

private:
    // Returns a borrowed pointer that is invalid once DropIfEmpty deletes the entry.
    InterfaceEntry* EntryAt(std::uint32_t index) const;
    // The entry of this name (created with this version when absent).
    InterfaceEntry* FindOrCreate(const char* name, std::uint32_t version);
    std::uint32_t InsertPosition(const char* name) const;
    void NoteMismatch(const char* name);
    void DropIfEmpty(const char* name);

    DatabaseLink linkHead_;
    // Owned InterfaceEntry pointers, sorted by name.
    PtrArray entries_;
    std::uint32_t mismatch_ = 0;
    // Name of the first refused registration, empty until then.
    std::string mismatchName_;
};

} // namespace shell
