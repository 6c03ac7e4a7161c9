// Relations, persons, gang titles and the duel opponent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <unordered_map>

#include "datalayer/ArrivalOrderMap.h"
#include "datalayer/SocialityPerson.h"

namespace datalayer {
class DataIntake;
}
namespace engine {
class MessageReader;
}

// A gang's own title of one of its posts.
struct GangTitleEntry {
    std::int32_t post = 0; // 0..17
    std::string title;     // UTF-8
};

class CSocialitySpec {
public:
    static constexpr std::uint32_t kBlacklist = 1;
    static constexpr std::uint32_t kFriend = 2;
    static constexpr std::uint32_t kEnemy = 16;
    static constexpr std::uint32_t kFeud = 64;

    using RelationMap = ArrivalOrderMap<std::uint32_t, RelationEntry>;
    using PersonMap = ArrivalOrderMap<std::uint32_t, SocialityPerson>;

    CSocialitySpec() = default;
    CSocialitySpec(const CSocialitySpec&) = delete;
    CSocialitySpec& operator=(const CSocialitySpec&) = delete;

    // Relation bits the local player holds towards a character (0 forgets the character's relation).
    void SetRelationById(std::uint32_t characterId, std::uint32_t relationBits);
    // True when the character stands in one of the relations of the bits to the local player.
    bool HasRelationById(std::uint32_t characterId, std::uint32_t relationBits) const;
    // The same, by character name (UTF-8): 1 blacklist, 2 friend, 16 enemy, 64 feud.
    void SetRelation(const std::string& name, std::uint32_t relationBits);
    // By a relation set by name, else by the relation of the known person of that name.
    bool HasRelation(const std::string& name, std::uint32_t relationBits) const;
    // True when the character of that id (a chat line's sender id, low word) is on the blacklist.
    bool IsBlocked(std::uint32_t senderLow) const { return HasRelationById(senderLow, kBlacklist); }
    // Forgets relations and persons (logout).
    void ClearRelations();

    // Relations and persons by character id, in the order the characters arrived.
    const RelationMap& GetRelationMap() const { return relations_; }
    const PersonMap& GetPersonMap() const { return persons_; }
    // The number of relations holding the bit (the second argument is not used).
    int CountRelations(std::uint32_t relationBit, int) const;
    // The friendship values of all friends added up.
    std::int32_t GetFriendsValue() const;
    // Sets the friendship value of a character's relation (added when new).
    void SetFriendship(std::uint32_t characterId, std::int32_t value);

    // Adds or refills the person of its character id.
    void SetPerson(const SocialityPerson& person);
    // Any known character by id, or null (all four names answer the same record).
    const SocialityPerson* GetCharacterName(std::uint32_t characterId) const { return persons_.Find(characterId); }
    const SocialityPerson* GetPerson(std::uint32_t characterId) const { return persons_.Find(characterId); }
    const SocialityPerson* FindPerson(std::uint32_t characterId) const { return persons_.Find(characterId); }
    const SocialityPerson* FindFriend(std::uint32_t characterId) const { return persons_.Find(characterId); }

    // The person record of the messages: see docs/datalayer-format.md ("person"). False when cut.
    static bool ReadPerson(engine::MessageReader& r, SocialityPerson& person);
    // A member list of a clan or gang message, [u16 n][n x person]: the persons are kept and their ids
    // given in order. A cut list keeps nothing, is logged under the message id and answers false.
    bool TakeMemberList(engine::MessageReader& r, std::uint32_t messageId, std::vector<std::uint32_t>& ids);

    void RegisterIntake(datalayer::DataIntake& intake);

    // The gang's post titles as the server last listed them (216), each later change (217) applied.
    const std::vector<GangTitleEntry>& GetGangTitleList() const { return gangTitles_; }
    void ClearGangTitleList() { gangTitles_.clear(); }
    // Sets the title of the post (added when the list has none).
    void SetGangTitle(std::int32_t post, const std::string& title);
    // Messages 216 and 217 (CSocialitySpecGangTitles.cpp); logout forgets the titles.
    void RegisterGangTitleIntake(datalayer::DataIntake& intake);

    // The character fought in the running peace duel (0 = none). Clearing with 0 or with the marked id
    // forgets it; another id leaves it.
    void SetDuelOpponent(std::uint32_t characterId) { duelOpponent_ = characterId; }
    void ClearDuelOpponent(std::uint32_t characterId) {
        if (characterId == 0 || characterId == duelOpponent_) duelOpponent_ = 0;
    }
    std::uint32_t GetDuelOpponent() const { return duelOpponent_; }

private:
    SocialityPerson* MutablePerson(std::uint32_t characterId) { return persons_.Find(characterId); }

    RelationMap relations_;
    std::unordered_map<std::string, std::uint32_t> namedRelations_;
    PersonMap persons_;
    std::vector<GangTitleEntry> gangTitles_;
    std::uint32_t duelOpponent_ = 0;
};
