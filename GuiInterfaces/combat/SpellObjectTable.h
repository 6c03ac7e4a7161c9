// The spell book's slot objects, one per book position, shared (by reference count) with the pages, the
// shortcut bars and the new-skill notice. The table holds one reference per object. An entry may be
// empty: only the page fills insert entries, lookups from elsewhere never do.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

class SpellSlotObject;

class SpellObjectTable {
public:
    SpellObjectTable() = default;
    ~SpellObjectTable() { Clear(); }
    SpellObjectTable(const SpellObjectTable&) = delete;
    SpellObjectTable& operator=(const SpellObjectTable&) = delete;

    // The object at the position; null for an empty or missing entry. Never inserts.
    SpellSlotObject* Find(std::int32_t position) const;
    bool HasEntry(std::int32_t position) const { return objects_.count(position) != 0; }
    // The object at the position, leaving an empty entry when there was none (page fills).
    SpellSlotObject* FindOrInsert(std::int32_t position);
    // Stores the object (taking a reference) and releases the one it replaces; null empties the entry.
    void Set(std::int32_t position, SpellSlotObject* object);
    // Releases every object and forgets every entry.
    void Clear();
    // Every object, in position order (empty entries skipped).
    void ForEach(const std::function<void(std::int32_t position, SpellSlotObject* object)>& visit) const;
    std::size_t EntryCount() const { return objects_.size(); }

private:
    std::map<std::int32_t, SpellSlotObject*> objects_;
};
