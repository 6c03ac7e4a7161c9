/*
 * Keeps slot objects in a map ordered by position, where a present key may hold null. Storing
 * takes a reference and replacing or clearing gives one back, while lookups hand out plain
 * pointers without adding one.
 */
#include "GuiInterfaces/combat/SpellObjectTable.h"

#include <vector>

#include "game/slots/SpellSlotObject.h"

SpellSlotObject* SpellObjectTable::Find(std::int32_t position) const {
    const auto it = objects_.find(position);
    return it == objects_.end() ? nullptr : it->second;
}

SpellSlotObject* SpellObjectTable::FindOrInsert(std::int32_t position) {
    // emplace leaves an existing entry untouched.
    return objects_.emplace(position, nullptr).first->second;
}

void SpellObjectTable::Set(std::int32_t position, SpellSlotObject* object) {
    // Taking the new reference before releasing the old one keeps the object alive when the same
    // one is stored again.
    if (object) object->AddRef();
    SpellSlotObject*& entry = objects_[position];
    SpellSlotObject* old = entry;
    entry = object;
    if (old) old->Release();
}

void SpellObjectTable::Clear() {
    std::vector<SpellSlotObject*> old;
    for (auto& entry : objects_)
        if (entry.second) old.push_back(entry.second);
    // The map is emptied before any Release, so whatever a release sets off finds no stale
    // pointers here.
    objects_.clear();
    for (SpellSlotObject* object : old) object->Release();
}

void SpellObjectTable::ForEach(const std::function<void(std::int32_t, SpellSlotObject*)>& visit) const {
    // A copy: a visit may fill a page, which inserts entries.
    std::vector<std::pair<std::int32_t, SpellSlotObject*>> list;
    for (const auto& entry : objects_)
        if (entry.second) list.emplace_back(entry.first, entry.second);
    for (const auto& entry : list) visit(entry.first, entry.second);
}
