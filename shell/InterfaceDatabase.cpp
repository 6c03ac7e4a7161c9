/*
 * Keeps one entry per interface name in a sorted array and routes each selector, holder and
 * implementation to the entry of its name. Adding finds or creates the entry and then compares
 * versions; on a difference nothing is registered and the name is noted. Removing takes the
 * registrant out and drops the entry once nothing is left in it, so an empty database means that
 * nothing is registered. Searches rely on the sort order, so entries may only be inserted at
 * InsertPosition and removed with the order kept.
 */
#include "shell/InterfaceDatabase.h"

#include <cstring>

#include "shell/InterfaceEntry.h"
#include "shell/InterfaceRegistry.h"

namespace shell {

namespace {

// Name order answers: 0 less, 1 equal, 2 greater.
int CompareNames(const char* a, const char* b) {
    // A null name counts as the empty string, so strcmp is never handed a null pointer.
    const int c = std::strcmp(a ? a : "", b ? b : "");
    return c < 0 ? 0 : (c == 0 ? 1 : 2);
}

// Both searches halve the range while it holds more than this many entries, then walk the rest one
// by one.
constexpr std::uint32_t kLinearScan = 6;

} // namespace

InterfaceDatabase::InterfaceDatabase() {
    // The links that point at this database are strung on this head, so it must be ready before
    // anything links here.
    linkHead_.InitHead();
}

InterfaceDatabase::~InterfaceDatabase() {
    // Clears the links in the ring first, so that none of them keeps pointing at a database that
    // is going away.
    linkHead_.NullRing();
    linkHead_.prev_ = linkHead_.next_ = nullptr;
    // The database owns its entries, so they are deleted here.
    for (std::uint32_t i = 0; i < entries_.Count(); ++i) delete EntryAt(i);
}

InterfaceEntry* InterfaceDatabase::EntryAt(std::uint32_t index) const {
    return static_cast<InterfaceEntry*>(entries_.At(index));
}

// Halving search followed by a short scan. With 20 entries the range 0 to 20 probes index 10; if
// the name is less, 0 to 10 probes 5, and if it is greater there, indexes 6 to 9 are scanned.
std::int32_t InterfaceDatabase::FindEntry(const char* name) const {
    std::uint32_t low = 0;
    std::uint32_t high = entries_.Count();
    while (high - low > kLinearScan) {
        const std::uint32_t mid = low + (high - low) / 2;
        const int c = CompareNames(name, EntryAt(mid)->Name());
        if (c == 1) return std::int32_t(mid);
        if (c == 0)
            high = mid;
        else
            low = mid + 1;
    }
    for (std::uint32_t i = low; i < high; ++i)
        if (CompareNames(name, EntryAt(i)->Name()) == 1) return std::int32_t(i);
    return -1;
}

// Finds the index of the first entry with a greater name. FindOrCreate calls it only after
// FindEntry has failed, which keeps names unique.
std::uint32_t InterfaceDatabase::InsertPosition(const char* name) const {
    const std::uint32_t count = entries_.Count();
    // The test for zero must come first, since count - 1 would wrap around on an empty array. A
    // name beyond the last one is appended without a search.
    if (count == 0 || CompareNames(name, EntryAt(count - 1)->Name()) == 2) return count;
    if (CompareNames(name, EntryAt(0)->Name()) == 0) return 0;
    std::uint32_t low = 0;
    std::uint32_t high = count;
    while (high - low > kLinearScan) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (CompareNames(name, EntryAt(mid)->Name()) == 0)
            high = mid;
        else
            low = mid + 1;
    }
    while (low < high && CompareNames(name, EntryAt(low)->Name()) != 0) ++low;
    return low;
}

// The version matters only when the entry is created. If the name exists at version 1 and version
// 2 is asked for, the version 1 entry comes back, so callers must compare versions themselves.
InterfaceEntry* InterfaceDatabase::FindOrCreate(const char* name, std::uint32_t version) {
    const std::int32_t at = FindEntry(name);
    if (at >= 0) return EntryAt(std::uint32_t(at));
    auto* entry = new InterfaceEntry(name, version);
    entries_.Insert(InsertPosition(name), entry);
    return entry;
}

void InterfaceDatabase::NoteMismatch(const char* name) {
    // Only the first mismatch is recorded; later ones leave the stored name as it is.
    if (mismatch_ != 1) {
        mismatch_ = 1;
        mismatchName_ = name ? name : "";
    }
}

void InterfaceDatabase::DropIfEmpty(const char* name) {
    const std::int32_t at = FindEntry(name);
    if (at < 0) return;
    InterfaceEntry* entry = EntryAt(std::uint32_t(at));
    if (!entry->IsEmpty()) return;
    // Closing the gap in order keeps the array sorted for FindEntry.
    entries_.RemoveKeepOrder(std::uint32_t(at));
    delete entry;
}

// Empties the entries of the other database and registers their contents again. The registrants
// pass through the module-wide functions and so reach the current database, which need not be this
// one.
void InterfaceDatabase::MergeFrom(engine::InterfaceManager* other) {
    if (!other || other == this) return;
    for (std::uint32_t i = other->EntryCount(); i-- > 0;) {
        engine::InterfaceEntryView* from = other->Entry(i);
        if (!from) continue;
        // A copy, because the name is still needed after the entry has been emptied.
        const std::string name = from->Name();
        const std::uint32_t version = from->Version();
        InterfaceEntry* own = FindOrCreate(name.c_str(), version);
        // On a version mismatch the registrants stay in the other database's entry.
        if (own->Version() != version) {
            NoteMismatch(name.c_str());
            continue;
        }
        while (engine::InterfaceSelector* selector = from->TakeFirstSelector()) InterfaceDatabase_AddSelector(selector);
        while (engine::InterfaceHolder* holder = from->TakeLastHolder()) InterfaceDatabase_AddHolder(holder);
        // Implementations come last, so that the selectors and holders are already in place when
        // each one is announced. Selectors were taken from the front, which keeps the newest one
        // last.
        while (engine::IBase* implementation = from->TakeLastImplementation())
            InterfaceDatabase_AddImplementation(implementation, name.c_str(), version);
        // The own entry may have been made here and stayed empty (its registrants went elsewhere).
        DropIfEmpty(name.c_str());
    }
}

void InterfaceDatabase::Destroy() {
    // The database must have been made with new, and the caller must not touch it afterwards.
    delete this;
}

void InterfaceDatabase::AddSelector(engine::InterfaceSelector* selector) {
    if (!selector) return;
    InterfaceEntry* entry = FindOrCreate(selector->Name(), selector->Version());
    // A difference can only come from an entry that already existed, so returning here leaves no
    // empty entry behind.
    if (entry->Version() != selector->Version()) {
        NoteMismatch(selector->Name());
        return;
    }
    entry->AddSelector(selector);
}

void InterfaceDatabase::AddHolder(engine::InterfaceHolder* holder) {
    if (!holder) return;
    InterfaceEntry* entry = FindOrCreate(holder->Name(), holder->Version());
    if (entry->Version() != holder->Version()) {
        NoteMismatch(holder->Name());
        return;
    }
    entry->AddHolder(holder);
}

void InterfaceDatabase::AddImplementation(engine::IBase* implementation, const char* name, std::uint32_t version) {
    if (!implementation || !name) return;
    InterfaceEntry* entry = FindOrCreate(name, version);
    if (entry->Version() != version) {
        NoteMismatch(name);
        return;
    }
    entry->AddImplementation(implementation);
}

void InterfaceDatabase::RemoveSelector(engine::InterfaceSelector* selector) {
    if (!selector) return;
    const std::int32_t at = FindEntry(selector->Name());
    if (at < 0) return;
    EntryAt(std::uint32_t(at))->RemoveSelector(selector);
    // The selector is asked for its name again, so it must still be alive at this point.
    DropIfEmpty(selector->Name());
}

void InterfaceDatabase::RemoveHolder(engine::InterfaceHolder* holder) {
    if (!holder) return;
    const std::int32_t at = FindEntry(holder->Name());
    if (at < 0) return;
    EntryAt(std::uint32_t(at))->RemoveHolder(holder);
    DropIfEmpty(holder->Name());
}

void InterfaceDatabase::RemoveImplementation(engine::IBase* implementation, const char* name) {
    if (!implementation || !name) return;
    const std::int32_t at = FindEntry(name);
    if (at < 0) return;
    const std::string key = name; // the name may live in the entry being dropped
    EntryAt(std::uint32_t(at))->RemoveImplementation(implementation);
    DropIfEmpty(key.c_str());
}

// Lets a selector choose again, but only the newest one of its entry, so an older selector cannot
// override it. Refusals return their own codes; otherwise the result is that of Attach.
int InterfaceDatabase::Reselect(engine::InterfaceSelector* selector) {
    if (!selector) return 0;
    const std::int32_t at = FindEntry(selector->Name());
    if (at < 0) return kReselectNoEntry;
    InterfaceEntry* entry = EntryAt(std::uint32_t(at));
    if (entry->SelectorCount() == 0) return kReselectNoSelectors;
    if (entry->NewestSelector() != selector) return kReselectNotNewest;
    return selector->Attach(entry);
}

bool InterfaceDatabase::IsEmpty() {
    return entries_.Count() == 0;
}

std::uint32_t InterfaceDatabase::EntryCount() {
    return entries_.Count();
}

// The index is a position in name order and shifts when entries are added or dropped.
engine::InterfaceEntryView* InterfaceDatabase::Entry(std::uint32_t index) {
    return EntryAt(index);
}

} // namespace shell
