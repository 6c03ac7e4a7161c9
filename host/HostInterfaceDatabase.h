// The engine's master interface database. Entries by name; without selectors the newest
// implementation is current, and removing the current one falls back to the lowest class name.
// Every registration and withdrawal is recorded in the journal for tests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/InterfaceManager.h"

namespace host {

class HostInterfaceDatabase : public engine::InterfaceManager {
public:
    HostInterfaceDatabase();
    ~HostInterfaceDatabase();

    void MergeFrom(engine::InterfaceManager* other) override;
    void Destroy() override; // the engine owns its master: nothing is freed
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

    // The current implementation of a name, or null.
    engine::IBase* Find(const std::string& name) const;
    std::size_t HolderCount(const std::string& name) const;
    const std::string& MismatchName() const { return mismatchName_; }
    // "+holder NAME", "-holder NAME", "+impl NAME", "-impl NAME", "mismatch NAME" in call order.
    const std::vector<std::string>& Journal() const { return journal_; }
    void ClearJournal() { journal_.clear(); }

private:
    class Slot;
    Slot* FindOrCreate(const char* name, std::uint32_t version);
    Slot* FindEntry(const char* name) const;
    void DropIfEmpty(const char* name);
    void NoteMismatch(const char* name);

    std::map<std::string, std::unique_ptr<Slot>> entries_;
    std::string mismatchName_;
    std::vector<std::string> journal_;
};

} // namespace host
