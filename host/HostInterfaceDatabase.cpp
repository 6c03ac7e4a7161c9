/*
 * Keeps, for each interface name, the implementations, holders and selectors registered under it,
 * and passes the chosen implementation to the holders. One Slot per name carries the three lists
 * and the current pointer; the database finds or creates it, checks the version, edits a list and
 * lets SetCurrent or ClearCurrent inform the holders. The newest selector, if there is one, is
 * told of each implementation added or removed and can change the choice through the slot. A slot
 * is destroyed once its three lists are empty, so no Slot pointer may be used after DropIfEmpty.
 */
#include "host/HostInterfaceDatabase.h"

#include <algorithm>
#include <cstring>

namespace host {

// The stored pointers are borrowed: a Slot never deletes them. The Take methods, with which
// MergeFrom drains an entry, only unlist a pointer and send the holders neither Set nor Clear.
class HostInterfaceDatabase::Slot final : public engine::InterfaceEntryView {
public:
    Slot(std::string name, std::uint32_t version) : name_(std::move(name)), version_(version) {}

    const char* Name() override { return name_.c_str(); }
    std::uint32_t Version() override { return version_; }
    std::uint32_t ImplementationCount() override { return std::uint32_t(implementations.size()); }
    engine::IBase* Implementation(std::uint32_t index) override {
        return index < implementations.size() ? implementations[index] : nullptr;
    }
    engine::IBase* Current() override { return current; }
    // Holders are told newest first, after current has changed, so one that asks Current() from
    // within Set sees the new value. Null or the present choice returns early and tells no one;
    // ClearCurrent is the way back to none.
    void SetCurrent(engine::IBase* implementation) override {
        if (!implementation || implementation == current) return;
        current = implementation;
        for (auto it = holders.rbegin(); it != holders.rend(); ++it) (*it)->Set(implementation);
    }
    // During Clear() the slot still names the old implementation, because current goes null only
    // afterwards.
    void ClearCurrent() override {
        for (auto it = holders.rbegin(); it != holders.rend(); ++it) (*it)->Clear();
        current = nullptr;
    }
    // Taking from the front lets a merge keep the selectors' order, so the one at the back stays
    // the newest.
    engine::InterfaceSelector* TakeFirstSelector() override {
        if (selectors.empty()) return nullptr;
        auto* s = selectors.front();
        selectors.erase(selectors.begin());
        return s;
    }
    engine::InterfaceHolder* TakeLastHolder() override {
        if (holders.empty()) return nullptr;
        auto* h = holders.back();
        holders.pop_back();
        return h;
    }
    engine::IBase* TakeLastImplementation() override {
        if (implementations.empty()) return nullptr;
        auto* i = implementations.back();
        implementations.pop_back();
        if (i == current) current = nullptr;
        return i;
    }
    bool Empty() const { return implementations.empty() && holders.empty() && selectors.empty(); }

    std::vector<engine::IBase*> implementations; // by class name
    std::vector<engine::InterfaceHolder*> holders;
    std::vector<engine::InterfaceSelector*> selectors;
    engine::IBase* current = nullptr;

private:
    std::string name_;
    std::uint32_t version_;
};

HostInterfaceDatabase::HostInterfaceDatabase() = default;
// Defined here, where Slot is complete: the header only declares it, and unique_ptr needs the
// whole type to delete one.
HostInterfaceDatabase::~HostInterfaceDatabase() = default;

HostInterfaceDatabase::Slot* HostInterfaceDatabase::FindEntry(const char* name) const {
    auto it = entries_.find(name ? name : "");
    return it == entries_.end() ? nullptr : it->second.get();
}

// The version counts only when the slot is new. An existing slot keeps its own, so callers compare
// Version() before they add anything.
HostInterfaceDatabase::Slot* HostInterfaceDatabase::FindOrCreate(const char* name, std::uint32_t version) {
    auto& slot = entries_[name ? name : ""];
    if (!slot) slot = std::make_unique<Slot>(name ? name : "", version);
    return slot.get();
}

void HostInterfaceDatabase::DropIfEmpty(const char* name) {
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second->Empty()) entries_.erase(it);
}

// The first mismatched name sticks in mismatchName_; later ones reach the journal alone.
void HostInterfaceDatabase::NoteMismatch(const char* name) {
    if (mismatchName_.empty()) mismatchName_ = name;
    journal_.push_back(std::string("mismatch ") + name);
}

void HostInterfaceDatabase::MergeFrom(engine::InterfaceManager* other) {
    if (!other || other == this) return;
    // Counts down, 2, 1, 0 for three entries, so the indices still to visit hold even if a drained
    // entry disappears from the other manager.
    for (std::uint32_t i = other->EntryCount(); i-- > 0;) {
        engine::InterfaceEntryView* from = other->Entry(i);
        if (!from) continue;
        const std::string name = from->Name();
        const std::uint32_t version = from->Version();
        // A name already known here under another version is refused whole, and its contents stay
        // in the other manager's entry.
        if (FindOrCreate(name.c_str(), version)->Version() != version) {
            NoteMismatch(name.c_str());
            continue;
        }
        while (engine::InterfaceSelector* selector = from->TakeFirstSelector()) AddSelector(selector);
        while (engine::InterfaceHolder* holder = from->TakeLastHolder()) AddHolder(holder);
        // Implementations come last, so that AddImplementation finds the selector to ask and the
        // holders to inform.
        while (engine::IBase* implementation = from->TakeLastImplementation())
            AddImplementation(implementation, name.c_str(), version);
        // An entry that brought nothing would otherwise leave behind the blank slot made above.
        DropIfEmpty(name.c_str());
    }
}

void HostInterfaceDatabase::Destroy() {}

void HostInterfaceDatabase::AddSelector(engine::InterfaceSelector* selector) {
    if (!selector) return;
    Slot* e = FindOrCreate(selector->Name(), selector->Version());
    if (e->Version() != selector->Version()) {
        NoteMismatch(selector->Name());
        return;
    }
    // Listed before Attach, so the selector already counts as the newest when it first sees the
    // slot.
    e->selectors.push_back(selector);
    selector->Attach(e);
}

void HostInterfaceDatabase::AddHolder(engine::InterfaceHolder* holder) {
    if (!holder) return;
    Slot* e = FindOrCreate(holder->Name(), holder->Version());
    if (e->Version() != holder->Version()) {
        NoteMismatch(holder->Name());
        return;
    }
    journal_.push_back(std::string("+holder ") + holder->Name());
    // A late holder gets the current implementation at once; one that comes before any
    // implementation waits for SetCurrent.
    if (e->current) holder->Set(e->current);
    e->holders.push_back(holder);
}

void HostInterfaceDatabase::AddImplementation(engine::IBase* implementation, const char* name, std::uint32_t version) {
    if (!implementation || !name) return;
    Slot* e = FindOrCreate(name, version);
    if (e->Version() != version) {
        NoteMismatch(name);
        return;
    }
    journal_.push_back(std::string("+impl ") + name);
    // The first implementation becomes current before any selector hears of it, so a selector
    // starts from a set choice.
    if (e->implementations.empty()) e->SetCurrent(implementation);
    const std::string className = implementation->GetClassName() ? implementation->GetClassName() : "";
    // Finds the first class name greater than the new one, which keeps the list sorted and puts
    // equal names in order of arrival. With "A" and "C" listed, "B" goes in at index 1.
    auto at = std::find_if(e->implementations.begin(), e->implementations.end(), [&](engine::IBase* other) {
        return std::strcmp(other->GetClassName() ? other->GetClassName() : "", className.c_str()) > 0;
    });
    e->implementations.insert(at, implementation);
    if (!e->selectors.empty())
        e->selectors.back()->OnImplementationAdded(implementation, e);
    else
        e->SetCurrent(implementation);
}

void HostInterfaceDatabase::RemoveSelector(engine::InterfaceSelector* selector) {
    if (!selector) return;
    if (Slot* e = FindEntry(selector->Name())) {
        e->selectors.erase(std::remove(e->selectors.begin(), e->selectors.end(), selector), e->selectors.end());
        DropIfEmpty(selector->Name());
    }
}

// The holder gets no Clear() here and is merely no longer told of changes.
void HostInterfaceDatabase::RemoveHolder(engine::InterfaceHolder* holder) {
    if (!holder) return;
    Slot* e = FindEntry(holder->Name());
    if (!e) return;
    auto it = std::find(e->holders.begin(), e->holders.end(), holder);
    if (it != e->holders.end()) {
        journal_.push_back(std::string("-holder ") + holder->Name());
        e->holders.erase(it);
    }
    DropIfEmpty(holder->Name());
}

void HostInterfaceDatabase::RemoveImplementation(engine::IBase* implementation, const char* name) {
    if (!implementation || !name) return;
    const std::string key = name;
    Slot* e = FindEntry(key.c_str());
    if (!e) return;
    auto it = std::find(e->implementations.begin(), e->implementations.end(), implementation);
    if (it == e->implementations.end()) return;
    journal_.push_back("-impl " + key);
    e->implementations.erase(it);
    // The selector is told after the erase, so it sees only what remains. If it moves current
    // elsewhere, the fallback below is skipped.
    if (!e->selectors.empty()) e->selectors.back()->OnImplementationRemoved(implementation, e);
    if (e->current == implementation) {
        if (!e->implementations.empty()) {
            // Emptied first so that SetCurrent does not return early when the front entry is the
            // same object, registered twice.
            e->current = nullptr;
            e->SetCurrent(e->implementations.front());
        } else {
            e->ClearCurrent();
        }
    }
    DropIfEmpty(key.c_str());
}

// Only the newest selector may choose again; its answer is whatever Attach returns, and each
// refusal has its own code.
int HostInterfaceDatabase::Reselect(engine::InterfaceSelector* selector) {
    if (!selector) return 0;
    Slot* e = FindEntry(selector->Name());
    if (!e) return kReselectNoEntry;
    if (e->selectors.empty()) return kReselectNoSelectors;
    if (e->selectors.back() != selector) return kReselectNotNewest;
    return selector->Attach(e);
}

bool HostInterfaceDatabase::IsEmpty() {
    return entries_.empty();
}

std::uint32_t HostInterfaceDatabase::EntryCount() {
    return std::uint32_t(entries_.size());
}

// Indices follow the name order of the map, so they shift when an entry is added or dropped.
engine::InterfaceEntryView* HostInterfaceDatabase::Entry(std::uint32_t index) {
    if (index >= entries_.size()) return nullptr;
    auto it = entries_.begin();
    std::advance(it, index);
    return it->second.get();
}

engine::IBase* HostInterfaceDatabase::Find(const std::string& name) const {
    Slot* e = FindEntry(name.c_str());
    return e ? e->current : nullptr;
}

std::size_t HostInterfaceDatabase::HolderCount(const std::string& name) const {
    Slot* e = FindEntry(name.c_str());
    return e ? e->holders.size() : 0;
}

} // namespace host
