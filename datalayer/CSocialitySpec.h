// Relations, persons, gang titles and the duel opponent.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

// A character the player's sociality lists know.
struct SocialityPerson {
    std::uint32_t characterId = 0;
    std::string name; // UTF-8
    std::int32_t level = 0;
    std::int32_t profession = 0;
};

class CSocialitySpec {
public:
    static constexpr std::uint32_t kBlacklist = 1;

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
    // The same, by character name (UTF-8): 1 blacklist, 2 friend, 16 enemy, 64 feud.
    void SetRelation(const std::string& name, std::uint32_t relationBits) {
        if (relationBits == 0)
            namedRelations_.erase(name);
        else
            namedRelations_[name] = relationBits;
    }
    // By a relation set by name, else by the relation of the known person of that name.
    bool HasRelation(const std::string& name, std::uint32_t relationBits) const {
        const auto it = namedRelations_.find(name);
        if (it != namedRelations_.end()) return (it->second & relationBits) != 0;
        for (const auto& entry : persons_)
            if (entry.second.name == name) return HasRelationById(entry.first, relationBits);
        return false;
    }
    // True when the character of that id (a chat line's sender id, low word) is on the blacklist.
    bool IsBlocked(std::uint32_t senderLow) const { return HasRelationById(senderLow, kBlacklist); }
    void ClearRelations() {
        relations_.clear();
        namedRelations_.clear();
        persons_.clear();
    }

    // Adds or refills the person of its character id.
    void SetPerson(const SocialityPerson& person) { persons_[person.characterId] = person; }
    // Any known character by id, or null.
    const SocialityPerson* GetCharacterName(std::uint32_t characterId) const {
        const auto it = persons_.find(characterId);
        return it == persons_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::uint32_t, std::uint32_t> relations_;
    std::unordered_map<std::string, std::uint32_t> namedRelations_;
    std::map<std::uint32_t, SocialityPerson> persons_;
};
