// Relations, persons, gang titles and the duel opponent.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class CSocialitySpec {
public:
    // Relation bits the local player holds towards a character (0 forgets the character).
    void SetRelationById(std::uint32_t characterId, std::uint32_t relationBits) {
        if (relationBits == 0)
            relations_.erase(characterId);
        else
            relations_[characterId] = relationBits;
    }
    // True when the character stands in one of the relations of the bits to the local player.
    bool HasRelationById(std::uint32_t characterId, std::uint32_t relationBits) const {
        const auto it = relations_.find(characterId);
        return it != relations_.end() && (it->second & relationBits) != 0;
    }
    // The same, by character name (UTF-8).
    void SetRelation(const std::string& name, std::uint32_t relationBits) {
        if (relationBits == 0)
            namedRelations_.erase(name);
        else
            namedRelations_[name] = relationBits;
    }
    bool HasRelation(const std::string& name, std::uint32_t relationBits) const {
        const auto it = namedRelations_.find(name);
        return it != namedRelations_.end() && (it->second & relationBits) != 0;
    }
    void ClearRelations() {
        relations_.clear();
        namedRelations_.clear();
    }

private:
    std::unordered_map<std::uint32_t, std::uint32_t> relations_;
    std::unordered_map<std::string, std::uint32_t> namedRelations_;
};
