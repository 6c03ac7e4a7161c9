// Models that exist only on the client (the preview model of a dialog): made from the data layer's
// model templates with the template's client effect attached, changed to another template in place, and
// forgotten when the engine removes their object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LTTypes.h"

class ClientModelSet {
public:
    struct Entry {
        std::int32_t kind = 0;
        engine::HOBJECT object = engine::kNullObject;
        std::int32_t templateId = 0;
    };

    // The preview model (kind 1) showing the template: the existing one, changed to the template when it
    // shows another, or a new one. Null for an unknown template.
    engine::HOBJECT GetOrCreate(std::int32_t templateId);
    // Deletes the engine object of the first kind-1 entry; the entry goes when the engine reports the
    // object removed.
    void RemoveKind1();
    // Forgets every entry of the object.
    void Remove(engine::HOBJECT object);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    engine::HOBJECT CreateModel(std::int32_t templateId);
    engine::HOBJECT ChangeModel(Entry& entry, std::int32_t templateId);

    std::vector<Entry> entries_;
};

ClientModelSet& ClientModelSet_Instance();
