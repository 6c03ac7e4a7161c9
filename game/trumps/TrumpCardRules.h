// Which trump a synthesis card takes: the checks every card makes, then the rules of the card's synthesis
// kind and role by the item's synthesis use. A refusal may carry the text key the card shows.
#pragma once

#include <cstdint>

struct ItemInstanceRecord;
struct TrumpRecord;

namespace trumpsynth {

constexpr int kRoleNone = 0;
constexpr int kRoleMain = 1;
constexpr int kRoleMaterial = 2;

struct CardVerdict {
    bool accept = false;
    const char* key = nullptr; // the prompt of a refusal; null for a silent one
};

// What the card checks of a trump, read from its records and templates.
struct CardCandidate {
    bool hasItemTemplate = false;
    std::int32_t itemKind = 0;
    bool hasTrumpTemplate = false;
    std::int32_t timeLimit = 0;
    std::int32_t composeLeft = 0;
    std::int32_t synthesisUse = 0; // 0 ordinary, 1 innate, 2 spell, 3 avatar material
    std::int32_t cardRole = 0;     // the trump template's: 0 any card, 1 main only, 2 material only
};

// The drop rules of a card of that synthesis kind and role.
CardVerdict CheckCardDrop(int kind, int role, const CardCandidate& candidate);
// The same for a trump and its item; null records are refused without a text.
CardVerdict CheckCardDrop(int kind, int role, const TrumpRecord* trump, const ItemInstanceRecord* item);

} // namespace trumpsynth
